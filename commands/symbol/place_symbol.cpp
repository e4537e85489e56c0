#include "commands/symbol/symplc_state.h"

#include "frame/format_number.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/entity_extents.h"

#include <cctype>
#include <cmath>
#include <map>

namespace quelmar {

namespace {
// The text window's rows that the list takes (the warning's window).
constexpr int16 listTopRow = 14;
constexpr int16 listRows = 10;
constexpr int16 listColumns = 80;
constexpr int16 listColour = 2;
constexpr std::size_t numberField = 4;

// The symbol files of the folder by number: "$n.SEG", the ending in any case.
std::map<int, std::filesystem::path> symbolsOfFolder(const Session& s) {
    std::map<int, std::filesystem::path> found;
    const std::filesystem::path folder = mapDosPath(s.os.dataRoot, symbolFolder(s.common));
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string ending = it->path().extension().string();
        for (char& ch : ending) {
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        if (ending != ".SEG") {
            continue;
        }
        if (const auto n = symbolNumberOf(it->path().stem().string())) {
            found.emplace(*n, it->path());
        }
    }
    return found;
}

text extentText(const Extents& box) {
    if (box.empty) {
        return "draws nothing";
    }
    const auto value = [](double v) {
        return withoutBlanksAround(formatNumber(static_cast<real32>(v)));
    };
    return value(box.minX) + "," + value(box.minY) + " to " + value(box.maxX) + "," +
           value(box.maxY);
}

// The symbols of the folder with their extents, in the text window, for the
// user to choose from; the first few when there are more than it holds.
void listSymbols(Symplc& k) {
    Session& s = k.s;
    ClearTextWindow(s, listTopRow, 1, listRows, listColumns);
    const auto symbols = symbolsOfFolder(s);
    int16 row = listTopRow;
    if (symbols.empty()) {
        PrintAt(s, row, 2, "No symbols in the symbol folder", listColour);
        return;
    }
    const int16 lastRow = listTopRow + listRows - 1;
    for (const auto& [number, file] : symbols) {
        if (row == lastRow && std::next(symbols.find(number)) != symbols.end()) {
            PrintAt(s, row, 2, "and more", listColour);
            break;
        }
        Extents box;
        if (const auto symbol = readSymbolFile(s.os.dataRoot, s.common, symbolNameOf(number))) {
            // As drawn at its own base point, unturned and unscaled.
            box = placedExtents(
                s, {1, 0, symbol->base, 1, 1, symbolNameOf(number), symbol->base, symbol->base});
        }
        PrintAt(s, row, 2, symbolNameOf(number) + "  " + extentText(box), listColour);
        ++row;
    }
}

// The symbol's number on the prompt line; false when the user leaves (an
// empty answer before any symbol was chosen).
bool chooseSymbol(Symplc& k) {
    Session& s = k.s;
    setStep(s, "SYMBOL NUMBER", symplcLocation::symbolNumber);
    listSymbols(k);
    while (true) {
        const auto whole = [](real32 v) {
            return v >= 1 && v <= lastSymbolNumber && v == std::floor(v);
        };
        const std::optional<real32> typed = askNumber(
            s, "Type in symbol number (1-999) ", numberField,
            k.number > 0 ? std::optional<real32>(static_cast<real32>(k.number)) : std::nullopt,
            whole);
        if (!typed && k.number == 0) {
            k.frame.leaveFlag = leaveValue;
            break;
        }
        const int number = typed ? static_cast<int>(*typed) : k.number;
        if (number == k.number && k.symbol) {
            break;
        }
        if (auto symbol = readSymbolFile(s.os.dataRoot, s.common, symbolNameOf(number))) {
            k.number = number;
            k.symbol = std::move(symbol);
            break;
        }
        playSound(s, Sound::refuse);
        ShowMessage(s, "Symbol " + symbolNameOf(number) + " is not in the symbol folder");
    }
    ClearTextWindow(s, listTopRow, 1, listRows, listColumns);
    return k.frame.leaveFlag == 0;
}
} // namespace

// One symbol placed: its number, then the insertion point with the symbol
// following the cursor; a step back asks the number again.
void placeSymbol(Symplc& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    while (true) {
        if (!chooseSymbol(k)) {
            return;
        }
        showCommandPrompt(s, "Digitize insertion point of symbol ");
        setStep(s, "INSERT POINT", symplcLocation::insertPoint);
        k.frame.pastFirstStep = true;
        k.rubber = Rubber::symbol;
        k.frame.showRubber = 1;
        getPoint(s, k.frame);
        k.frame.showRubber = 0;
        k.rubber = Rubber::none;
        if (k.frame.leaveFlag != 0) {
            return;
        }
        if (k.frame.stepBack != 0) {
            k.frame.stepBack = 0;
            continue;
        }
        const Point at{c.cursorX, c.cursorY};
        k.frame.lastX = at.x;
        k.frame.lastY = at.y;
        const DraftingSettings& d = s.drafting;
        addReference(k,
                     referenceTo(k, k.number, at, d.symbolAngle, d.symbolScaleX, d.symbolScaleY));
        return;
    }
}

} // namespace quelmar
