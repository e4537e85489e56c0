#pragma once
// The symbol files as the drawers read them: every reference to a symbol is
// drawn from its file's rows, and a drawing of thousands of references reads
// each file once. A kept symbol is read again when its file's size or
// modification time is no longer the one it was read with, so a symbol that
// the import, the symbol command or another program writes over is drawn
// anew, whichever process wrote it.

#include "state/common_block.h"
#include "state/entity_table.h"
#include "state/point.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace quelmar {

// A symbol as its file holds it: the base point and the rows of records 10
// to N, as a table whose rows number from 1.
struct KeptSymbol {
    Point base;
    EntityTable rows;
};

class SymbolShelf {
public:
    explicit SymbolShelf(std::filesystem::path dataRoot);

    // A new drawing pass: each file is looked at on the disc again, once, the
    // first time the pass asks for its symbol. Within a pass every reference
    // to a symbol gets the same rows without a look at the disc.
    void startPass() { ++pass; }

    // The symbol of that name in the symbol folder of `c`, or nothing when
    // its file is missing, cannot be read or is shorter than its header.
    std::shared_ptr<const KeptSymbol> symbol(const CommonBlock& c, const std::string& name);

private:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        unsigned long checkedInPass = 0;
        FileStamp stamp;
        std::shared_ptr<const KeptSymbol> symbol;
    };

    std::filesystem::path root;
    // By the symbol file's DOS path, so that the same name in another symbol
    // folder is another file.
    std::map<std::string, Entry, std::less<>> entries;
    unsigned long pass = 1;
};

} // namespace quelmar
