/*
 * Keeps the symbols read from their files, so that many references to one symbol cost one read.
 * Within a pass the first request compares the file's size and time with those kept, and later
 * requests get the same answer without the disc.
 */
#include "library/symbol_shelf.h"

#include "library/drawing_files.h"
#include "runtime/failure.h"

#include <optional>
#include <system_error>

namespace quelmar {

namespace {
std::optional<KeptSymbol> readKept(const std::filesystem::path& root, const CommonBlock& c,
                                   const std::string& name) {
    const std::optional<SymbolRows> read = readSymbolFile(root, c, name);
    if (!read) {
        return std::nullopt;
    }
    KeptSymbol kept{read->base, EntityTable(static_cast<int>(read->rows.size()))};
    // Table rows number from 1, the vector from 0: row 1 takes rows[0].
    for (int k = 1; k <= kept.rows.rows(); ++k) {
        kept.rows.setRowBytes(k, read->rows[static_cast<std::size_t>(k - 1)]);
    }
    return kept;
}
} // namespace

SymbolShelf::SymbolShelf(std::filesystem::path dataRoot) : root(std::move(dataRoot)) {}

std::shared_ptr<const KeptSymbol> SymbolShelf::symbol(const CommonBlock& c,
                                                      const std::string& name) {
    const std::string dosPath = symbolFolder(c) + "\\" + name + ".SEG";
    Entry& entry = entries[dosPath];
    // A new entry holds 0 and passes start at 1, so a new entry is looked up on the disc.
    if (entry.checkedInPass == pass) {
        return entry.symbol;
    }
    // Marked before the file is touched, so a failure too is the answer for the rest of the pass.
    entry.checkedInPass = pass;
    // A name that maps to no path, a file that goes while it is read or
    // cannot be read at all is a symbol without a file: drawn as its box.
    try {
        const std::filesystem::path file = symbolFilePath(root, c, name);
        std::error_code sizeError, timeError;
        const FileStamp stamp{std::filesystem::file_size(file, sizeError),
                              std::filesystem::last_write_time(file, timeError)};
        if (sizeError || timeError) {
            entry.symbol.reset();
            return nullptr;
        }
        // An equal stamp alone is not enough: a file that gave no symbol is tried again in the
        // next pass.
        if (entry.symbol && stamp == entry.stamp) {
            return entry.symbol;
        }
        std::optional<KeptSymbol> kept = readKept(root, c, name);
        // This stamp was taken before the read, so a file rewritten meanwhile differs from it in
        // the next pass and is read again.
        entry.stamp = stamp;
        entry.symbol = kept ? std::make_shared<const KeptSymbol>(std::move(*kept)) : nullptr;
    } catch (const RunFailure&) {
        entry.symbol.reset();
    } catch (const std::filesystem::filesystem_error&) {
        entry.symbol.reset();
    }
    return entry.symbol;
}

} // namespace quelmar
