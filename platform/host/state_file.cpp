/*
 * Packs a session into one byte string and reads it back: magic, format number, the block's
 * fields, the visible window, the drafting settings, the window's place when it has a size, and
 * last a checksum. Writer and Reader mirror each other and get their names from the same visitors,
 * so a change to the layout on one side needs its match on the other. The block's fields must come
 * in order, while what follows the window is matched by name. Reading fills copies and hands them
 * over at the end, and loadSessionState answers a refused file with a fresh session.
 */
#include "platform/host/state_file.h"

#include "library/drawing_files.h"
#include "library/kept_files.h"
#include "library/start_program.h"
#include "platform/host/arrow_symbols.h"
#include "platform/host/installation.h"
#include "runtime/dos_paths.h"
#include "runtime/failure.h"
#include "runtime/read_regular_file.h"
#include "runtime/record_file.h"

#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

namespace quelmar {

namespace {
namespace fs = std::filesystem;

// A string_view measures this literal without its closing zero, so 14 bytes are written and the
// same 14 are compared on reading.
constexpr std::string_view magic = "QUELMAR STATE\x1a";
// Reading demands exactly this number, so raising it refuses every file written before. A new
// drafting setting does not call for that, because settings are matched by name.
constexpr std::uint32_t formatVersion = 1;
constexpr const char* windowFieldName = "visibleWindow";

// These numbers are stored in the files, one byte each. A new kind belongs at the end: put in
// between, it would renumber those after it, and existing files would be refused for their types.
enum class Tag : std::uint8_t {
    int16Field = 1,
    real32Field,
    textField,
    cellField,
    int16Table,
    real32Table,
    entityTable,
    window,
};

// The window's place after the drafting settings, by name as they are.
template <class Place, class Visitor> void visitPlace(Place& p, Visitor&& v) {
    // One list serves both writing, with a const place, and reading, with one to be filled.
    // Reader::setting tries these names before the drafting settings, so a setting with one of
    // them would never be reached.
    v("windowLeft", p.x);
    v("windowTop", p.y);
    v("windowWidth", p.width);
    v("windowHeight", p.height);
}

// FNV-1a over the whole file before the checksum: any changed byte shows.
std::uint64_t checksumOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed; that
        // would flip the upper bits of the hash and make the checksum depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

class Writer {
public:
    void bytes(const void* data, std::size_t size) {
        out.append(static_cast<const char*>(data), size);
    }
    template <class Unsigned> void number(Unsigned value) {
        // Lowest byte first, whatever the order of the machine: the 16-bit value 0x1234 becomes 34
        // 12. Reader::number puts the bytes together the same way.
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }
    void int16Value(int16 value) { number(static_cast<std::uint16_t>(value)); }
    // The bit pattern is stored, not a decimal text, so a real comes back exactly as it was,
    // negative zero included.
    void real32Value(real32 value) { number(std::bit_cast<std::uint32_t>(value)); }
    void size(int value) { number(static_cast<std::uint32_t>(value)); }
    void head(const char* name, Tag tag) {
        const std::string_view n(name);
        // One byte holds the length, so a field name may have at most 255 characters; a longer one
        // would be stored with a cut length and put the reader out of step. An int16 named
        // windowTop takes 13 bytes: the length 9, nine letters, the tag and two bytes of value.
        number(static_cast<std::uint8_t>(n.size()));
        bytes(n.data(), n.size());
        number(static_cast<std::uint8_t>(tag));
    }

    // The type of the field picks its tag and layout at compile time. Each branch must stay in
    // step with the same branch of Reader::field, down to the width of every count.
    template <class Field> void field(const char* name, const Field& f) {
        if constexpr (std::is_same_v<Field, int16>) {
            head(name, Tag::int16Field);
            int16Value(f);
        } else if constexpr (std::is_same_v<Field, real32>) {
            head(name, Tag::real32Field);
            real32Value(f);
        } else if constexpr (std::is_same_v<Field, text>) {
            head(name, Tag::textField);
            size(static_cast<int>(f.size()));
            bytes(f.data(), f.size());
        } else if constexpr (std::is_same_v<Field, Cell>) {
            head(name, Tag::cellField);
            // No length is written, since a cell has a fixed size that the reader takes from its
            // own cell.
            bytes(f.data(), f.size());
        } else if constexpr (std::is_same_v<Field, EntityTable>) {
            head(name, Tag::entityTable);
            size(f.rows());
            for (int row = 1; row <= f.rows(); ++row) {
                for (const Cell& cell : f.rowBytes(row)) {
                    bytes(cell.data(), cell.size());
                }
            }
        } else {
            using Value = std::decay_t<decltype(f(1, 1))>;
            // A type that no branch above names must be a table called as f(row, column) from 1;
            // one whose elements are not int16 is written as real32.
            head(name, std::is_same_v<Value, int16> ? Tag::int16Table : Tag::real32Table);
            size(f.rows());
            size(f.columns());
            // The flag is stored because the two counts do not by themselves say whether a table
            // is one-dimensional; the reader compares all three.
            number(static_cast<std::uint8_t>(f.oneDimensional() ? 1 : 0));
            for (int row = 1; row <= f.rows(); ++row) {
                for (int column = 1; column <= f.columns(); ++column) {
                    if constexpr (std::is_same_v<Value, int16>) {
                        int16Value(f(row, column));
                    } else {
                        real32Value(f(row, column));
                    }
                }
            }
        }
    }

    std::string out;
};

class Reader {
public:
    // Only a view is kept, so the content must outlive the reader and the names it takes from it.
    explicit Reader(std::string_view content) : in(content) {}

    std::string_view take(std::size_t size) {
        // Comparing with what is left avoids the overflow that at + size could have with a huge
        // stored length. The position never passes the end, so the subtraction cannot wrap: with
        // 10 bytes and the position at 8, a request for 4 is refused because 2 are left.
        if (size > in.size() - at) {
            throw StateFileError("the state file ends too early");
        }
        const std::string_view part = in.substr(at, size);
        at += size;
        return part;
    }
    template <class Unsigned> Unsigned number() {
        const std::string_view part = take(sizeof(Unsigned));
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
            value = static_cast<Unsigned>(
                value | static_cast<Unsigned>(static_cast<unsigned char>(part[i])) << (8 * i));
        }
        return value;
    }
    int16 int16Value() { return static_cast<int16>(number<std::uint16_t>()); }
    real32 real32Value() { return std::bit_cast<real32>(number<std::uint32_t>()); }
    int size() { return static_cast<int>(number<std::uint32_t>()); }

    void head(const char* name, Tag tag) {
        const std::string_view found = take(number<std::uint8_t>());
        // The block's fields have no search by name: a field that is missing, added or moved stops
        // the reading here, before its value is taken for another's.
        if (found != name) {
            throw StateFileError("the state file has the field \"" + std::string(found) +
                                 "\" where \"" + name + "\" belongs");
        }
        if (number<std::uint8_t>() != static_cast<std::uint8_t>(tag)) {
            throw StateFileError(std::string("the field \"") + name +
                                 "\" has another type in the state file");
        }
    }
    // One drafting setting or part of the window's place by its name; a
    // setting of a later version that this one does not have is passed over.
    void setting(DraftingSettings& settings, WindowPlace& place) {
        const std::string_view name = take(number<std::uint8_t>());
        const auto tag = static_cast<Tag>(number<std::uint8_t>());
        // The tag gives the length of the value, so even an unknown setting can be passed over
        // only when it is one of these two kinds. With another tag the start of the next field
        // would be unknown.
        if (tag != Tag::int16Field && tag != Tag::real32Field) {
            throw StateFileError("the state file has the field \"" + std::string(name) +
                                 "\" of another type after the visible window");
        }
        // The value is taken before its name is looked up, so that a setting nobody claims still
        // moves the position on. At most one of these two lines reads: two bytes for an int16,
        // four for a real32.
        const int16 whole = tag == Tag::int16Field ? int16Value() : int16{0};
        const real32 real = tag == Tag::real32Field ? real32Value() : real32{0};
        bool ofPlace = false;
        visitPlace(place, [&](const char* known, int16& field) {
            if (name == known) {
                if (tag != Tag::int16Field) {
                    throw StateFileError("the window's \"" + std::string(name) +
                                         "\" has another type in the state file");
                }
                field = whole;
                ofPlace = true;
            }
        });
        if (ofPlace) {
            return;
        }
        // A name that matches nothing here changes nothing, and the loop in readStateFile goes on
        // with the next setting.
        visitSettings(settings, [&](const char* known, auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if (name != known) {
                return;
            }
            if constexpr (std::is_same_v<Field, int16>) {
                if (tag != Tag::int16Field) {
                    throw StateFileError("the setting \"" + std::string(name) +
                                         "\" has another type in the state file");
                }
                field = whole;
            } else {
                if (tag != Tag::real32Field) {
                    throw StateFileError("the setting \"" + std::string(name) +
                                         "\" has another type in the state file");
                }
                field = real;
            }
        });
    }
    void shape(const char* name, bool same) {
        if (!same) {
            throw StateFileError(std::string("the table \"") + name +
                                 "\" has another size in the state file");
        }
    }

    template <class Field> void field(const char* name, Field& f) {
        if constexpr (std::is_same_v<Field, int16>) {
            head(name, Tag::int16Field);
            f = int16Value();
        } else if constexpr (std::is_same_v<Field, real32>) {
            head(name, Tag::real32Field);
            f = real32Value();
        } else if constexpr (std::is_same_v<Field, text>) {
            head(name, Tag::textField);
            f = text(take(number<std::uint32_t>()));
        } else if constexpr (std::is_same_v<Field, Cell>) {
            head(name, Tag::cellField);
            cellBytes(f);
        } else if constexpr (std::is_same_v<Field, EntityTable>) {
            head(name, Tag::entityTable);
            // An older installation's table may be shorter: its rows are all
            // kept, and the rows beyond them keep the new installation's.
            const int storedRows = size();
            shape(name, storedRows <= f.rows());
            // Kept for readStateFile, which then has to place the arrow symbols. With 100 stored
            // rows for a table of 120, rows 1 to 100 are replaced and 101 to 120 stay as they came
            // in.
            shorterEntityTable = storedRows < f.rows();
            for (int row = 1; row <= storedRows; ++row) {
                EntityRow bytes{};
                for (Cell& cell : bytes) {
                    cellBytes(cell);
                }
                f.setRowBytes(row, bytes);
            }
        } else {
            using Value = std::decay_t<decltype(f(1, 1))>;
            head(name, std::is_same_v<Value, int16> ? Tag::int16Table : Tag::real32Table);
            const int rows = size();
            const int columns = size();
            const bool oneDimensional = number<std::uint8_t>() != 0;
            // The shape is settled before the first value is read, so the loops below cannot write
            // outside the table.
            shape(name, rows == f.rows() && columns == f.columns() &&
                            oneDimensional == f.oneDimensional());
            for (int row = 1; row <= rows; ++row) {
                for (int column = 1; column <= columns; ++column) {
                    if constexpr (std::is_same_v<Value, int16>) {
                        f(row, column) = int16Value();
                    } else {
                        f(row, column) = real32Value();
                    }
                }
            }
        }
    }

    // Ends the loop over the settings. It works because the reader is given the content without
    // the checksum, whose eight bytes would otherwise be taken for another setting.
    bool atEnd() const { return at == in.size(); }

    bool shorterEntityTable = false;

private:
    void cellBytes(Cell& cell) {
        const std::string_view part = take(cell.size());
        for (std::size_t i = 0; i < cell.size(); ++i) {
            cell[i] = static_cast<std::uint8_t>(part[i]);
        }
    }

    std::string_view in;
    std::size_t at = 0;
};

// A folder or a FIFO at the state file's name is an unreadable state file too.
std::string fileContent(const fs::path& file) {
    std::string content;
    switch (readRegularFile(file, content)) {
    case FileReading::read:
        return content;
    case FileReading::cannotOpen:
        throw StateFileError("the state file " + file.string() + " cannot be opened");
    case FileReading::notRegular:
        throw StateFileError("the state file " + file.string() + " is not a regular file");
    // This case leaves the switch for the throw below it, so no outcome but a complete reading
    // returns content.
    case FileReading::cannotRead:
        break;
    }
    throw StateFileError("the state file " + file.string() + " cannot be read");
}

// The first of NAME.unreadable, NAME.unreadable-2, ... that is not taken yet.
fs::path asideName(const fs::path& file) {
    fs::path candidate = file.string() + ".unreadable";
    for (int n = 2; fs::exists(candidate); ++n) {
        candidate = file.string() + ".unreadable-" + std::to_string(n);
    }
    return candidate;
}
} // namespace

fs::path stateFilePath(const fs::path& dataRoot) {
    return dataRoot / stateFileName;
}

void writeStateFile(const fs::path& file, const CommonBlock& common, EngineWindow window,
                    const DraftingSettings& drafting, const WindowPlace& place) {
    Writer w;
    w.bytes(magic.data(), magic.size());
    w.number(formatVersion);
    // The order of this visit is the order on disc, and readStateFile makes the same visit to read
    // it.
    visitFields(common, [&w](const char* name, const auto& field) { w.field(name, field); });
    w.head(windowFieldName, Tag::window);
    // The four edges follow one head without names of their own, so their order here is the order
    // in which readStateFile takes them.
    for (const int16 value : {window.xMin, window.yMin, window.xMax, window.yMax}) {
        w.int16Value(value);
    }
    visitSettings(drafting, [&w](const char* name, const auto& field) { w.field(name, field); });
    // A place without a size is left out altogether, and a reader then keeps the place it came
    // with.
    if (place.width > 0 && place.height > 0) {
        visitPlace(place, [&w](const char* name, const int16& field) { w.field(name, field); });
    }
    // The sum is worked out before number appends it, so it covers everything up to itself and not
    // its own eight bytes.
    w.number(checksumOf(w.out));

    std::error_code error;
    // A bare file name has no folder to create. The error is not looked at here, as the outcome
    // that counts is that of replaceFile.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    // Written once per hand-over, so it is worth the wait for the disc.
    try {
        replaceFile(file,
                    std::span(reinterpret_cast<const std::uint8_t*>(w.out.data()), w.out.size()),
                    Durability::now);
    } catch (const RunFailure& failed) {
        // Turned into the one error type that the header promises for a file that cannot be
        // written, with the cause kept in the message.
        throw StateFileError("the state file " + file.string() + " cannot be written (" +
                             failed.what() + ")");
    }
}

void readStateFile(const fs::path& file, CommonBlock& common, EngineWindow& window,
                   DraftingSettings& drafting, WindowPlace* place) {
    const std::string content = fileContent(file);
    constexpr std::size_t checksumSize = sizeof(std::uint64_t);
    // Fewer than 22 bytes, 14 of magic and 8 of checksum, cannot be a state file. The length has
    // to be tested first, because the subtraction for the body would wrap on a shorter one.
    if (content.size() < magic.size() + checksumSize ||
        std::string_view(content).substr(0, magic.size()) != magic) {
        throw StateFileError("the file " + file.string() + " is not a state file");
    }
    // Everything but the last eight bytes: of a file of 100 bytes, 92 are summed and parsed. The
    // sum is compared before parsing, so a damaged file is reported as damaged and not as a wrong
    // field.
    const std::string_view body(content.data(), content.size() - checksumSize);
    Reader tail(std::string_view(content).substr(body.size()));
    if (tail.number<std::uint64_t>() != checksumOf(body)) {
        throw StateFileError("the state file " + file.string() + " is damaged (wrong checksum)");
    }
    Reader r(body);
    r.take(magic.size());
    if (const auto version = r.number<std::uint32_t>(); version != formatVersion) {
        throw StateFileError("the state file has format " + std::to_string(version) + ", not " +
                             std::to_string(formatVersion));
    }
    // A copy of the caller's block, for two reasons: a throw halfway leaves the original
    // untouched, and the table shapes and the rows beyond a shorter stored table come from it.
    CommonBlock read = common;
    visitFields(read, [&r](const char* name, auto& field) { r.field(name, field); });
    r.head(windowFieldName, Tag::window);
    EngineWindow w;
    w.xMin = r.int16Value();
    w.yMin = r.int16Value();
    w.xMax = r.int16Value();
    w.yMax = r.int16Value();
    DraftingSettings settings = drafting;
    // A caller that passes no place still needs somewhere for those fields to go, since the file
    // may hold them.
    WindowPlace placeRead = place != nullptr ? *place : WindowPlace{};
    while (!r.atEnd()) {
        r.setting(settings, placeRead);
    }
    // The checksum is anyone's to recompute: paths that would take the
    // programs' writes out of the data root make the file unreadable.
    for (const text& written :
         {jobFolder(read), symbolFolder(read), userLogPath(read), faultLogPath(read)}) {
        if (!staysInDataRoot(written)) {
            throw StateFileError("the state file names the path \"" + written +
                                 "\", which leaves the data root");
        }
    }
    // A table from before the host held its symbols has working rows where
    // they now lie.
    if (r.shorterEntityTable) {
        placeArrowSymbols(read);
    }
    // Every check that can refuse the file lies above, so the caller gets the whole session or
    // none of it.
    common = std::move(read);
    window = w;
    drafting = settings;
    if (place != nullptr) {
        *place = placeRead;
    }
}

LoadedState loadSessionState(const fs::path& dataRoot) {
    LoadedState state{newInstallationBlock(), {}, {}, {}, {}, {}};
    // Taken from the fresh block, so the window is usable even when no file is read.
    state.window = startWindow(state.common);
    const fs::path file = stateFilePath(dataRoot);
    std::error_code error;
    if (!fs::exists(file, error)) {
        return state;
    }
    try {
        // When this throws, the state still holds the fresh block and its first values, so the
        // catch has only the report and the file to deal with.
        readStateFile(file, state.common, state.window, state.drafting, &state.place);
    } catch (const StateFileError& unreadable) {
        state.problem = unreadable.what();
        state.keptAside = asideName(file);
        // Moving the file frees its name, so the next save does not replace the unreadable one. If
        // the move fails, keptAside is emptied again: a path in it means that the file really lies
        // there.
        fs::rename(file, state.keptAside, error);
        if (error) {
            state.problem += "; it could not be moved aside: " + error.message();
            state.keptAside.clear();
        }
    }
    return state;
}

} // namespace quelmar
