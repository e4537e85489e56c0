#pragma once
// The file chooser over the drawing: its title, the folder, the listing a row
// an entry (name, size, date), the typed name field and its two buttons.
// Painting and the pointer's hit tests both use the layout.

#include "platform/window/file_chooser.h"
#include "platform/window/screen_layout.h"
#include "platform/window/screen_painter.h"

#include <cairo.h>

#include <optional>
#include <string>

namespace quelmar {

struct FileChooserScreen {
    std::string title;
    std::string takeLabel; // "Open" or "Save"
    FileChooser list;
    PromptEdit name; // its prompt is the field's label
    // Where the keys go: the listing's, or the name field's.
    bool listFocus = true;
};

struct FileChooserLayout {
    PixelRect box, title, folder, header, listing, name, take, cancel;
    int rowHeight = 22;
    // The interface scale, or less where the drawing is too narrow for the
    // columns at it; never below 1. The texts and lines follow it too.
    double scale = 1;
    std::size_t rows = 1;            // rows of the listing shown at once
    int sizeRight = 0, dateLeft = 0; // the columns, from the box's left

    PixelRect row(std::size_t shownRow) const;
    // The row shown at the point, counted from the top of the listing.
    std::optional<std::size_t> rowAt(int x, int y) const;
};

FileChooserLayout layoutFileChooser(const PixelRect& area, double interfaceScale = 1);

void paintFileChooser(cairo_t* cr, const PixelRect& area, const FileChooserScreen& chooser,
                      double interfaceScale = 1);

} // namespace quelmar
