#pragma once
// Taking the read values over as values to write: the completion of values that older files
// write with fewer fields, the accepted OldVerSave values, and the external-command tables
// filled from the ten GCOM rows.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace pelko {

struct ProgramState;
struct EditorRewrite;

struct OldValueDefault {
    std::string_view key;
    std::string_view value;  // the full built-in value, fields separated by single blanks
};

// The built-in full value of every key whose older values may lack trailing fields, or ""
// for a key that is never completed.
std::string_view OldValueDefaults(std::string_view key);

// The value followed by the trailing fields of the key's built-in value that it lacks; a value
// with as many fields or more, or of a key without a built-in value, comes back unchanged.
std::string CompleteOldValue(std::string_view key, std::string_view value);

// Whether Zo_dov offers to save drawings for this OldVerSave value.
bool isAcceptedOldVerSave(std::string_view value);

// Whether the value set writes the read value as read (completed with the trailing fields an
// older file lacks): not an OldVerSave that Zo_dov does not offer, which becomes "0".
bool valueSetKeepsReadValue(std::string_view key, std::string_view read);

// Whether the value set leaves the key without a value to write: the file read holds none for it.
bool valueSetEmpties(std::string_view key, std::string_view read);

// Fills ExtCmdNames 100 to 199 and ExtCmdFolders from the value texts of GCOM_100 to GCOM_190
// (row 0 first): ten batch-file names and a folder per row, "未登録" where a field is empty
// or missing. Number 200 stays empty.
void ExtCmdTableFill(ProgramState& st, const std::array<std::string, 10>& rowTexts);

// Copies every read value into the value to write, completing old values, replacing an
// OldVerSave that Zo_dov does not offer with "0" and filling the external-command tables.
// Header rows take their caption. CurKey follows the row at hand.
void takeReadValuesOver(platform::FlexGrid& grid, ProgramState& st);

// The key rows whose value to write the value set would replace with another text (values the
// user edited, not an editor's own form of the value read), in grid order. rewrites: per key,
// the texts editors opened on and their own forms of them.
std::vector<int> rowsValueSetReplaces(const platform::FlexGrid& grid,
                                      const std::map<std::string, std::vector<EditorRewrite>>& rewrites);

// The key rows of keys the user deleted whose empty value to write the value set would fill
// again from the read value, in grid order.
std::vector<int> rowsValueSetRestores(const platform::FlexGrid& grid, const std::set<std::string>& deletedKeys);

// What a read, which empties every value to write and every 無効 mark and forgets every
// deletion, would lose that no write since the last read has put into a file as it stands, in
// grid order: the rows whose value to write the user changed from what the last write wrote for
// the key (from what the value set takes over, for a key that write did not write); the rows
// whose value to write the user deleted where the last write wrote the key (without a write:
// where the value set would give it a value again); the rows marked 無効 that the last write did
// not write as comments; and the rows it wrote as comments whose mark the user took off since.
struct ReadLosses {
    std::vector<int> values;
    std::vector<int> deletions;
    std::vector<int> marks;
    std::vector<int> unmarked;
};
ReadLosses rowsReadWouldLose(const platform::FlexGrid& grid, const ProgramState& st);

}  // namespace pelko
