/*
 * Turns an error code into the user's text, hands it back in the caller's string and shows it as a
 * message. The texts stand in a fixed table; a code with no entry gets the general one.
 */
#include "library/library.h"

namespace quelmar {

void ShowErrorText(Session& s, int16 code, text& message) {
    struct ErrorText {
        int16 code;
        const char* message;
    };
    // The entries may stand in any order, since the search compares each one. Codes that share a
    // text, as 24 and 25 do, still need an entry each.
    static constexpr ErrorText texts[] = {
        {20, "QUELMAR ran out of memory on the last function !!!!"},
        {24, "QUELMAR encountered a fault on a DEVICE! like PRINTER,OR DISC"},
        {25, "QUELMAR encountered a fault on a DEVICE! like PRINTER,OR DISC"},
        {27, "QUELMAR WAS TOLD THAT THE PRINTER IS OUT OF PAPER OR NOT TURNED ON"},
        {53, "QUELMAR could not find the FILE it was looking for. Is the DISC OK!"},
        {61, "QUELMAR encountered a FULL DISC. No room to do anything"},
        {70, "The Floppy disc is write Protected. !!"},
        {71, "The DISC DRIVE DOOR is OPEN or there is NO DISC !!"},
        {72, "QUELMAR Encountered a BAD FLOPPY DISC. !!"},
        {76, "QUELMAR could not find the files PATH requested !!"},
        {failure::tableFull,
         "QUELMAR's Database is Full. Try saving drawing or make more use of symbols."},
        {failure::drawingTooBig, "Selected Drawing is to big to fit into this database."},
        {1003, "Selected Drive not accesable. Either not fitted, or Full"},
        {1004, "QUELMAR not set up on selected drive. User 1 only allowed to do this"},
    };
    // Set before the search, so it stays when nothing matches, and whatever the caller's string
    // held is replaced.
    message = "There was an internal error on the last function. It has been logged";
    for (const ErrorText& entry : texts) {
        if (entry.code == code) {
            message = entry.message;
        }
    }
    ShowMessage(s, message);
}

} // namespace quelmar
