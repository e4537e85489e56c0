// The other parts of a whole import painted cell by cell give the pixels of
// every figure painted, or, painted within a pixel, a picture within a pixel
// of them; a pan of a large drawing, which moves what the screen shows and
// paints only what comes into view, and steps of the wheel, which paint the
// new view within a pixel, give a picture within a pixel of every figure
// painted.

#include "platform/window/figure_painter.h"
#include "platform/window/other_parts_layer.h"
#include "platform/window/pen_style.h"
#include "platform/window/scene.h"
#include "platform/window/view_steps.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace quelmar {
namespace {

constexpr int side = 400;

// Long lines that cover the screen many times over, short ones, boxes and arcs
// over a field of 20000 by 14000 engine units, in two parts.
std::shared_ptr<const std::vector<OtherPart>> manyParts(int lines) {
    std::mt19937 random(20270104u);
    const auto at = [&](unsigned range) { return static_cast<int16>(random() % range); };
    auto parts = std::make_shared<std::vector<OtherPart>>(2);
    for (int i = 0; i < lines; ++i) {
        Figure f;
        f.x1 = at(20000);
        f.y1 = at(14000);
        const bool shortOne = i % 3 == 0;
        f.x2 = shortOne ? static_cast<int16>(f.x1 + at(200)) : at(20000);
        f.y2 = shortOne ? static_cast<int16>(f.y1 + at(200)) : at(14000);
        f.pen = static_cast<int16>(1 + i % 8);
        f.lineType = static_cast<int16>(1 + i % 4);
        if (i % 97 == 0) {
            f.kind = FigureKind::box;
        } else if (i % 89 == 0) {
            f.kind = FigureKind::arc;
            f.cx = f.x1;
            f.cy = f.y1;
            f.r = 300;
            f.x1 = static_cast<int16>(f.cx + 300);
            f.y1 = f.cy;
            f.x2 = f.cx;
            f.y2 = static_cast<int16>(f.cy + 300);
        }
        (*parts)[static_cast<std::size_t>(i % 2)].figures.push_back(f);
    }
    (*parts)[0].record = 2;
    (*parts)[1].record = 3;
    return parts;
}

class Surface {
public:
    Surface() : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side)) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, drawingBackground.r, drawingBackground.g, drawingBackground.b);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    ~Surface() { cairo_surface_destroy(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_surface_t* get() const { return surface; }
    std::uint32_t at(int x, int y) const {
        cairo_surface_flush(surface);
        std::uint32_t v = 0;
        std::memcpy(&v,
                    cairo_image_surface_get_data(surface) +
                        y * cairo_image_surface_get_stride(surface) + 4 * x,
                    4);
        return v & 0xFFFFFF;
    }

private:
    cairo_surface_t* surface;
};

// Pixels that differ, within the rectangle.
int differences(const Surface& a, const Surface& b, const cairo_rectangle_int_t& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            n += a.at(x, y) != b.at(x, y) ? 1 : 0;
        }
    }
    return n;
}

// Pixels of what `a` draws whose colour `b` shows nowhere within a pixel of
// them. The background is left out: where lines cover the screen many times
// over, a line a pixel off opens or closes a hole of a pixel between others.
int fartherThanAPixel(const Surface& a, const Surface& b) {
    const std::uint32_t background = Surface().at(0, 0);
    int n = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (a.at(x, y) == background) {
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near =
                        nx >= 0 && ny >= 0 && nx < side && ny < side && b.at(nx, ny) == a.at(x, y);
                }
            }
            n += near ? 0 : 1;
        }
    }
    return n;
}

struct LayerView {
    const char* name;
    EngineWindow window;
};

class OtherPartsLayerTest : public ::testing::TestWithParam<LayerView> {};

// Whether the cells hold every figure that sets their pixels, whether a cell
// stops only once its area is covered, and the edge of the extent and beyond
// it: the layer sets the same pixels as every figure painted, in the whole
// surface and within a few rectangles.
TEST_P(OtherPartsLayerTest, SetsThePixelsOfEveryFigurePainted) {
    const auto parts = manyParts(20000);
    const OtherPartsLayer layer(parts);
    const ViewTransform view{GetParam().window, side, side};
    Surface everyFigure, wholeLayer, clippedLayer;
    std::vector<const Figure*> all;
    for (const OtherPart& part : *parts) {
        for (const Figure& f : part.figures) {
            all.push_back(&f);
        }
    }
    const cairo_rectangle_int_t whole{0, 0, side, side};
    // Long strips, and small rectangles close together, as the outline of a
    // figure taken off the screen gives them, several in one cell.
    const std::vector<cairo_rectangle_int_t> some = {
        {0, 0, 37, side}, {150, 20, 90, 61}, {160, 200, 3, 3}, {166, 200, 3, 3}, {160, 206, 9, 2}};
    cairo_t* cr = cairo_create(everyFigure.get());
    const PixelArea pixels{everyFigure.get(), {&whole, 1}};
    OtherPartsLayer::painterOf(view).paintAll(cr, all, &pixels);
    cairo_destroy(cr);
    cr = cairo_create(wholeLayer.get());
    layer.paint(cr, wholeLayer.get(), view, {&whole, 1});
    cairo_destroy(cr);
    cr = cairo_create(clippedLayer.get());
    layer.paint(cr, clippedLayer.get(), view, some);
    cairo_destroy(cr);
    EXPECT_EQ(differences(everyFigure, wholeLayer, whole), 0);
    for (const cairo_rectangle_int_t& r : some) {
        EXPECT_EQ(differences(everyFigure, clippedLayer, r), 0) << r.x << "," << r.y;
    }
    // Beyond the rectangles nothing is painted.
    EXPECT_EQ(clippedLayer.at(300, 300), Surface().at(300, 300));
}

// Every figure painted, on the background.
void paintEveryFigure(const Surface& target, const std::vector<OtherPart>& parts,
                      const ViewTransform& view) {
    std::vector<const Figure*> all;
    for (const OtherPart& part : parts) {
        for (const Figure& f : part.figures) {
            all.push_back(&f);
        }
    }
    const cairo_rectangle_int_t whole{0, 0, side, side};
    cairo_t* cr = cairo_create(target.get());
    const PixelArea pixels{target.get(), {&whole, 1}};
    OtherPartsLayer::painterOf(view).paintAll(cr, all, &pixels);
    cairo_destroy(cr);
}

// Painted within a pixel, in the whole surface and within a few rectangles
// of a cell: each pixel set lies within a pixel of one that a figure sets and
// the other way round, and nothing is set beyond the rectangles.
TEST_P(OtherPartsLayerTest, PaintedWithinAPixelLiesWithinAPixelOfEveryFigurePainted) {
    for (const int lines : {20000, 2000}) {
        const auto parts = manyParts(lines);
        const OtherPartsLayer layer(parts);
        const ViewTransform view{GetParam().window, side, side};
        Surface everyFigure, wholeLayer, clippedLayer, everyFigureClipped;
        paintEveryFigure(everyFigure, *parts, view);
        const cairo_rectangle_int_t whole{0, 0, side, side};
        const std::vector<cairo_rectangle_int_t> some = {{0, 0, 37, side}, {150, 20, 90, 61}};
        cairo_t* cr = cairo_create(wholeLayer.get());
        layer.paint(cr, wholeLayer.get(), view, {&whole, 1},
                    OtherPartsLayer::Fidelity::withinAPixel);
        cairo_destroy(cr);
        cr = cairo_create(clippedLayer.get());
        layer.paint(cr, clippedLayer.get(), view, some, OtherPartsLayer::Fidelity::withinAPixel);
        cairo_destroy(cr);
        // The reference within the same rectangles, so that a pixel next to
        // one is not taken for one set beyond it.
        cr = cairo_create(everyFigureClipped.get());
        layer.paint(cr, everyFigureClipped.get(), view, some);
        cairo_destroy(cr);
        EXPECT_EQ(fartherThanAPixel(wholeLayer, everyFigure), 0) << lines;
        EXPECT_EQ(fartherThanAPixel(everyFigure, wholeLayer), 0) << lines;
        EXPECT_EQ(fartherThanAPixel(clippedLayer, everyFigureClipped), 0) << lines;
        EXPECT_EQ(fartherThanAPixel(everyFigureClipped, clippedLayer), 0) << lines;
        EXPECT_EQ(clippedLayer.at(300, 300), Surface().at(300, 300));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, OtherPartsLayerTest,
    ::testing::Values(LayerView{"wholeExtent", {-1000, -1000, 21000, 15000}},
                      LayerView{"cornerCloseUp", {-500, -500, 2500, 2500}},
                      LayerView{"halfBeyondTheEdge", {12000, 6000, 32000, 26000}},
                      LayerView{"tinyFarAway", {-30000, -30000, 30000, 30000}}),
    [](const ::testing::TestParamInfo<LayerView>& view) { return std::string(view.param.name); });

struct Pan {
    const char* name;
    int dx, dy; // engine units
};

class ScrolledPanTest : public ::testing::TestWithParam<Pan> {};

// A pan of a whole part of the screen's width, of less than a pixel, and
// both ways at once: the picture stays within a pixel of the same view painted
// again whole, the drawing over the other parts and the sheet's edge
// included, and the view within half a pixel of the window's true place.
TEST_P(ScrolledPanTest, GivesThePictureWithinAPixelOfAFullRedraw) {
    const auto parts = manyParts(30000);
    std::vector<Figure> drawing;
    for (int i = 0; i < 300; ++i) {
        Figure f;
        f.x1 = static_cast<int16>(3000 + 40 * i);
        f.y1 = 2000;
        f.x2 = static_cast<int16>(3000 + 47 * i);
        f.y2 = 9000;
        f.pen = 4;
        drawing.push_back(f);
    }
    const EngineWindow start{0, 0, 20000, 14000};
    EngineWindow moved = start;
    moved.xMin = static_cast<int16>(moved.xMin + GetParam().dx);
    moved.xMax = static_cast<int16>(moved.xMax + GetParam().dx);
    moved.yMin = static_cast<int16>(moved.yMin + GetParam().dy);
    moved.yMax = static_cast<int16>(moved.yMax + GetParam().dy);
    Scene scene(side, side, start);
    scene.setSheet(EngineWindow{500, 500, 19500, 13500});
    scene.replaceDrawing(drawing);
    scene.setOtherParts(parts);
    Surface afterPan, fullRedraw;
    const auto compose = [&](Surface& target) {
        cairo_t* cr = cairo_create(target.get());
        scene.composeChanges(cr);
        cairo_destroy(cr);
    };
    compose(afterPan);
    scene.showWindow(moved);
    compose(afterPan);
    scene.replaceDrawing(drawing);
    compose(fullRedraw);
    EXPECT_EQ(fartherThanAPixel(afterPan, fullRedraw), 0);
    EXPECT_EQ(fartherThanAPixel(fullRedraw, afterPan), 0);
    const ViewTransform truePlace{moved, side, side};
    for (const double at : {0.0, 7000.0, 19000.0}) {
        EXPECT_NEAR(scene.view().deviceX(at), truePlace.deviceX(at), 0.5);
        EXPECT_NEAR(scene.view().deviceY(at), truePlace.deviceY(at), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Pans, ScrolledPanTest,
                         ::testing::Values(Pan{"tenthRight", 2000, 0}, Pan{"left", -1370, 0},
                                           Pan{"up", 0, 1900}, Pan{"downAndRight", 733, -1021},
                                           Pan{"underAPixel", 17, 0}),
                         [](const ::testing::TestParamInfo<Pan>& pan) {
                             return std::string(pan.param.name);
                         });

struct WheelSteps {
    const char* name;
    int lines;
    // Where each step is taken, in pixels, and whether in.
    std::vector<std::tuple<int, int, bool>> steps;
};

class WheelZoomTest : public ::testing::TestWithParam<WheelSteps> {};

// Steps in and out about points of the screen, over lines that cover it many
// times (where areas are painted solid once each of their pixels lies within
// a pixel of one set) and over fewer, which leave holes: after each step the
// picture is within a pixel of every figure painted in the new view, and the
// other way round.
TEST_P(WheelZoomTest, GivesThePictureWithinAPixelOfEveryFigurePainted) {
    const auto parts = manyParts(GetParam().lines);
    Scene scene(side, side, EngineWindow{-500, -500, 20500, 14500});
    scene.setOtherParts(parts);
    WheelZoom wheel;
    Surface shown;
    const auto compose = [&](Surface& target) {
        cairo_t* cr = cairo_create(target.get());
        scene.composeChanges(cr);
        cairo_destroy(cr);
    };
    compose(shown);
    for (const auto& [x, y, in] : GetParam().steps) {
        const ViewTransform& v = scene.view();
        const auto next = wheel.step(v.window, v.engineX(x), v.engineY(y), in);
        ASSERT_TRUE(next.has_value());
        scene.showWindow(*next);
        compose(shown);
        Surface everyFigure;
        paintEveryFigure(everyFigure, *parts, scene.view());
        EXPECT_EQ(fartherThanAPixel(shown, everyFigure), 0)
            << x << "," << y << (in ? " in" : " out");
        EXPECT_EQ(fartherThanAPixel(everyFigure, shown), 0)
            << x << "," << y << (in ? " in" : " out");
    }
}

// New parts (as a re-import or another drawing's import gives) replace what
// the screen shows and what the steps after paint from: nothing of the parts
// of before stays, in the view then or in the next.
TEST(WheelZoomOverNewPartsTest, PaintsTheNewPartsOnly) {
    const auto before = manyParts(30000);
    auto after = std::make_shared<std::vector<OtherPart>>(*manyParts(1500));
    for (OtherPart& part : *after) {
        for (Figure& f : part.figures) {
            f.y1 = static_cast<int16>(f.y1 / 2);
            f.y2 = static_cast<int16>(f.y2 / 2);
        }
    }
    Scene scene(side, side, EngineWindow{-500, -500, 20500, 14500});
    scene.setOtherParts(before);
    WheelZoom wheel;
    Surface shown;
    const auto compose = [&] {
        cairo_t* cr = cairo_create(shown.get());
        scene.composeChanges(cr);
        cairo_destroy(cr);
    };
    const auto step = [&](bool in) {
        const ViewTransform& v = scene.view();
        const auto next = wheel.step(v.window, v.centreX(), v.centreY(), in);
        ASSERT_TRUE(next.has_value());
        scene.showWindow(*next);
    };
    compose();
    step(true);
    compose();
    scene.setOtherParts(after);
    for (const bool in : {false, true, true}) {
        compose();
        Surface everyFigure;
        paintEveryFigure(everyFigure, *after, scene.view());
        EXPECT_EQ(fartherThanAPixel(shown, everyFigure), 0) << scene.view().window.xMin;
        EXPECT_EQ(fartherThanAPixel(everyFigure, shown), 0) << scene.view().window.xMin;
        step(in);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WheelZoomTest,
    ::testing::Values(
        WheelSteps{"inAndOutAboutTheCentre", 30000, {{200, 200, true}, {200, 200, false}}},
        WheelSteps{"deeperAboutACorner",
                   30000,
                   {{50, 80, true}, {50, 80, true}, {50, 80, true}, {300, 320, false}}},
        WheelSteps{"outBeyondTheExtent", 30000, {{200, 200, false}, {10, 390, false}}},
        WheelSteps{
            "overFewerLines", 1500, {{120, 200, true}, {120, 200, true}, {120, 200, false}}}),
    [](const ::testing::TestParamInfo<WheelSteps>& steps) {
        return std::string(steps.param.name);
    });

} // namespace
} // namespace quelmar
