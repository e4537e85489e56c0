// The file chooser over the drawing, by pointer and keys, and the program's
// file questions that it answers.
//
// The keys go to the listing or to the name field, whichever was used last:
// the arrows, Page Up and Page Down and a click on a row go to the listing,
// typing and a click on the field to the name. Home, End and Backspace move
// in the listing (Backspace up a folder) while it has the keys or the name is
// empty, and edit the name otherwise; Tab changes over. Enter takes the
// selected entry while the listing has the keys, else the typed name.
#include "platform/window/window_engine.h"

#include "library/library.h"
#include "platform/window/key_mapping.h"

#include <algorithm>

namespace quelmar {

namespace {
constexpr long wheelRows = 3;

bool startsWith(const std::string& t, const std::string& start) {
    return !start.empty() && t.compare(0, start.size(), start) == 0;
}

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '\\') {
        return folder + name;
    }
    return folder + "\\" + name;
}

// The program adds ".DXF" to a name that holds neither ".DXF" nor ".dxf";
// a listed file's other spellings of it ("A.Dxf") are given as ".DXF", which
// the DOS path finds whatever its case.
std::string nameTheImportFinds(const std::string& name) {
    if (name.find(".DXF") != std::string::npos || name.find(".dxf") != std::string::npos ||
        name.size() < 4) {
        return name;
    }
    return name.substr(0, name.size() - 4) + ".DXF";
}
} // namespace

std::string WindowEngine::ChosenFile::dosPath() const {
    return typed && name.find(':') != std::string::npos ? name : inFolder(folder, name);
}

std::optional<WindowEngine::ChosenFile> WindowEngine::chooseFile(const FileRequest& request) {
    if (closeRequested) {
        closingWait();
        return std::nullopt;
    }
    PromptLineEditor name(request.offeredName);
    chooser.emplace(FileChooserScreen{
        request.title, request.takeLabel,
        FileChooser(request.dataRoot, request.filter, request.startFolder),
        PromptEdit{"File name:", name.line(), name.cursor(), name.selectedLength()},
        request.offeredName.empty()});
    chooserTook.reset();
    ChooserStep step = ChooserStep::stay;
    holdPanel([&step] { return step == ChooserStep::stay; },
              [&](const SDL_Event& e) {
                  step = chooserEvent(e, request, name);
                  if (chooser) {
                      // The wheel scrolls away from the selection; everything else brings it back.
                      if (e.type != SDL_MOUSEWHEEL) {
                          chooser->list.keepSelectionShown(chooserShape().rows);
                      }
                      chooser->name = PromptEdit{"File name:", name.line(), name.cursor(),
                                                 name.selectedLength()};
                  }
                  scene.markAllChanged();
              });
    chooser.reset();
    if (step != ChooserStep::take) {
        return std::nullopt;
    }
    return chooserTook;
}

WindowEngine::ChooserStep WindowEngine::chooserEvent(const SDL_Event& e, const FileRequest& request,
                                                     PromptLineEditor& name) {
    FileChooser& list = chooser->list;
    const FileChooserLayout shape = chooserShape();
    if (e.type == SDL_MOUSEWHEEL) {
        list.scroll(-wheelRows * e.wheel.y, shape.rows);
        return ChooserStep::stay;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const int x = e.button.x, y = e.button.y;
        if (shape.take.contains(x, y)) {
            return chooserEnter(request, name);
        }
        if (shape.cancel.contains(x, y)) {
            return ChooserStep::cancel;
        }
        if (shape.name.contains(x, y)) {
            chooser->listFocus = false;
        } else if (const auto row = shape.rowAt(x, y)) {
            const std::size_t index = list.top() + *row;
            if (index < list.entries().size()) {
                chooser->listFocus = true;
                list.select(index);
                if (list.entries()[index].kind == ChooserEntry::Kind::file) {
                    name = PromptLineEditor(list.entries()[index].name);
                }
                if (e.button.clicks >= 2) {
                    return activateEntry(index, request, name);
                }
            }
        }
        return ChooserStep::stay;
    }
    if (e.type == SDL_TEXTINPUT) {
        if (const auto key = pcKeyOfTypedText(e.text.text)) {
            chooser->listFocus = false;
            name.press(*key);
        }
        return ChooserStep::stay;
    }
    if (e.type != SDL_KEYDOWN) {
        return ChooserStep::stay;
    }
    const SDL_Keycode key = e.key.keysym.sym;
    const bool nameEmpty = withoutBlanksAround(name.line()).empty();
    const bool toList = chooser->listFocus || nameEmpty;
    const auto moveBy = [&](long rows) {
        chooser->listFocus = true;
        list.moveSelection(rows);
        if (const auto at = list.selected();
            at && list.entries()[*at].kind == ChooserEntry::Kind::file) {
            name = PromptLineEditor(list.entries()[*at].name);
        }
        return ChooserStep::stay;
    };
    const long page = static_cast<long>(shape.rows) - 1;
    const long whole = static_cast<long>(list.entries().size());
    switch (key) {
    case SDLK_ESCAPE:
        return ChooserStep::cancel;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return chooserEnter(request, name);
    case SDLK_UP:
        return moveBy(-1);
    case SDLK_DOWN:
        return moveBy(1);
    case SDLK_PAGEUP:
        return moveBy(-std::max(1L, page));
    case SDLK_PAGEDOWN:
        return moveBy(std::max(1L, page));
    case SDLK_TAB:
        chooser->listFocus = !chooser->listFocus;
        return ChooserStep::stay;
    case SDLK_HOME:
    case SDLK_END:
        if (toList) {
            return moveBy(key == SDLK_HOME ? -whole : whole);
        }
        break;
    case SDLK_BACKSPACE:
        if (toList) {
            if (!list.goUp() && !list.problem().empty()) {
                showMessage("The folder cannot be read: " + list.problem());
            }
            return ChooserStep::stay;
        }
        break;
    default:
        break;
    }
    if (const auto pc = pcKeyOfKeyDown(key)) {
        chooser->listFocus = false;
        name.press(*pc);
    }
    return ChooserStep::stay;
}

WindowEngine::ChooserStep WindowEngine::chooserEnter(const FileRequest& request,
                                                     PromptLineEditor& name) {
    FileChooser& list = chooser->list;
    const std::string typed = withoutBlanksAround(name.line());
    if (chooser->listFocus || typed.empty()) {
        const auto at = list.selected();
        return at ? activateEntry(*at, request, name) : ChooserStep::stay;
    }
    // A typed name of the listing is that entry; any other is the user's own.
    if (const auto at = list.indexOf(typed);
        at && (list.entries()[*at].name == typed ||
               list.entries()[*at].kind != ChooserEntry::Kind::file)) {
        return activateEntry(*at, request, name);
    }
    chooserTook = ChosenFile{list.dosFolder(), typed, true};
    return ChooserStep::take;
}

WindowEngine::ChooserStep WindowEngine::activateEntry(std::size_t index, const FileRequest& request,
                                                      PromptLineEditor& name) {
    FileChooser& list = chooser->list;
    const ChooserEntry entry = list.entries()[index];
    if (entry.kind != ChooserEntry::Kind::file) {
        const bool moved =
            entry.kind == ChooserEntry::Kind::up ? list.goUp() : list.enter(entry.name);
        if (!moved && !list.problem().empty()) {
            showMessage("The folder " + inFolder(list.dosFolder(), entry.name) +
                        " cannot be read: " + list.problem());
        }
        name = PromptLineEditor(request.offeredName);
        chooser->listFocus = request.offeredName.empty();
        return ChooserStep::stay;
    }
    if (request.reading) {
        if (const auto why = readProblem(list.folderPath() / entry.name)) {
            showMessage("The file " + inFolder(list.dosFolder(), entry.name) +
                        " cannot be read: " + *why);
            return ChooserStep::stay;
        }
    }
    chooserTook = ChosenFile{list.dosFolder(), entry.name, false};
    return ChooserStep::take;
}

FileChooserLayout WindowEngine::chooserShape() const {
    return layoutFileChooser(layout.drawing, layout.scale);
}

std::optional<SDL_Point> WindowEngine::windowPointOfChooserEntry(const std::string& name) const {
    if (!chooser) {
        return std::nullopt;
    }
    const auto index = chooser->list.indexOf(name);
    const FileChooserLayout shape = chooserShape();
    if (!index || *index < chooser->list.top() || *index >= chooser->list.top() + shape.rows) {
        return std::nullopt;
    }
    const PixelRect row = shape.row(*index - chooser->list.top());
    return SDL_Point{row.x + row.w / 4, row.y + row.h / 2};
}

bool WindowEngine::askHostQuestion(const std::string& question, bool byDefault) {
    return askYesNo(question, byDefault ? yesNoAnswer::yes : yesNoAnswer::no) == yesNoAnswer::yes;
}

// The hook of the prompt line: nothing for a question that is not one of the
// file questions, which the prompt line then asks as ever.
std::optional<text> WindowEngine::fileQuestionAnswer(const text& prompt, const text& initial) {
    if (!fileQuestions || closeRequested) {
        return std::nullopt;
    }
    const FileQuestions& q = *fileQuestions;
    if (startsWith(prompt, q.namePrompt)) {
        folderAnswer.reset();
        folderOffer.reset();
        // Asked again: the typed answers named a file that does not open.
        if (typedFile) {
            if (const auto why = readProblem(typedFile->second)) {
                showMessage("The file " + typedFile->first + " cannot be read: " + *why);
            }
            typedFile.reset();
        }
        const auto chosen = chooseFile(
            {q.dataRoot, q.title, "Open", ChooserFilter::dxfFiles, q.startFolder(), "", true});
        if (!chosen) {
            return text();
        }
        if (chosen->typed) {
            folderOffer = chosen->folder;
            typedName = chosen->name;
            return chosen->name;
        }
        folderAnswer = chosen->folder;
        q.chosen();
        return nameTheImportFinds(chosen->name);
    }
    if (!startsWith(prompt, q.pathPrompt)) {
        return std::nullopt;
    }
    if (folderAnswer) {
        const text answer = *folderAnswer;
        folderAnswer.reset();
        return answer;
    }
    if (!folderOffer) {
        return std::nullopt;
    }
    text offered = *folderOffer;
    folderOffer.reset();
    if (offered.size() < initial.size()) {
        offered.resize(initial.size(), ' ');
    }
    const text typed = inputLine(prompt, offered);
    const std::string folder = withoutBlanksAround(typed);
    if (!folder.empty()) {
        const std::filesystem::path file = q.fileOf(typedName, folder);
        if (readProblem(file)) {
            typedFile.emplace(inFolder(folder, file.filename().string()), file);
        } else {
            q.chosen();
        }
    }
    return typed;
}

} // namespace quelmar
