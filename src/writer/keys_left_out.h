#pragma once
// What a write over the file that was read would take out of it: the keys of the catalogue that
// the file holds and the new text does not set, each with the reason it is not written, and the
// question that names them before anything is written.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace pelko {

struct ReadState;

// Why a key the file holds is not written. The question names the keys under a heading for
// each reason, in this order.
enum class LeftOutReason {
    NoValue,        // it has no value to write
    Deleted,        // the user deleted its value to write
    Disabled,       // marked 無効: written as a comment line
    NotInTemplate,  // comment mode: the template has no line for it
    Count,          // no reason: how many there are, which the table of headings must match
};

struct LeftOutKey {
    std::string key;
    LeftOutReason reason = LeftOutReason::NoValue;
    bool hasReadValue = false;  // a value was read for it, which the value set would take over
    // The value set would put another value than the one read (an OldVerSave Zo_dov does not
    // offer becomes "0").
    bool readValueReplaced = false;
    bool operator==(const LeftOutKey&) const = default;
};

// The keys of fileKeys that writtenKeys lacks (both keys of the catalogue, in any order), in
// catalogue order, each with its reason. commentTemplate: the template's lines in comment mode,
// null in plain mode; a key it has no line for is named so whatever its value to write, since
// no value of it would be written. read: the file read and what became of it, which tells a
// value the user deleted (valueEmptied) from one never given.
std::vector<LeftOutKey> keysLeftOut(const platform::FlexGrid& grid, const std::vector<std::string>& fileKeys,
                                    const std::vector<std::string>& writtenKeys,
                                    const std::vector<std::string>* commentTemplate, const ReadState& read);

struct LeftOutQuestion {
    std::string target;
    std::size_t writtenCount = 0;  // keys of the catalogue the new text sets
    std::size_t fileCount = 0;     // keys of the catalogue the file holds
    std::vector<LeftOutKey> keys;
    // The value set can still take the read values over; doing so would replace this many
    // values to write that the user edited with read values, empty this many more whose keys
    // the file read holds no value for, and give this many keys whose value to write the user
    // deleted their read values again.
    bool valueSetOffered = false;
    std::size_t editsValueSetReplaces = 0;
    std::size_t editsValueSetEmpties = 0;
    std::size_t deletionsValueSetUndoes = 0;
};

// The text of the question: the keys named by reason (as many as the box shows well, then how
// many more). The value set is advised only where following the advice loses nothing the user
// did and writes every read value it names; where it would replace edits, the question says so.
std::string leftOutQuestionText(const LeftOutQuestion& q);

}  // namespace pelko
