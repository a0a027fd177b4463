#pragma once
// Taking the read values over as values to write: the completion of values that older files
// write with fewer fields, the accepted OldVerSave values, and the external-command tables
// filled from the ten GCOM rows.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace pelko {

struct ProgramState;
struct ReadState;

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
// Header rows take their caption. CurKey follows the row at hand. The file read holds every value
// now: the last write keeps only the marks of its comment lines (WrittenKey::Held::Mark).
void takeReadValuesOver(platform::FlexGrid& grid, ProgramState& st);

// Whether two values of the key are one value as a settings file is read: the reader's form of
// each (runs of blanks as one, normaliseJwfValue), and a field that is a decimal number by its
// value ("0" and "00", "1.5" and "1.50"; not in the names and folders of the text keys).
bool sameValueAsRead(std::string_view key, std::string_view a, std::string_view b);

// The comparisons below are of states: the grid as it stands against what a file holds for each
// key (what the value set gives it, or what the last write since the read wrote of it), whatever
// the steps that led there.

// The key rows whose value to write the value set would replace with another value, in grid
// order: an edit, or a value given to a key whose read value is none (the value set empties it);
// not an editor's own form of the value read (ReadState::EditorRewrites).
std::vector<int> rowsValueSetReplaces(const platform::FlexGrid& grid, const ReadState& read);

// Whether the key row is without a value to write where it had one: the last write since the read
// wrote a value of it, or the value set gave it one. Before either, an empty value to write is
// what the read left there, whatever was done to it in between.
bool valueEmptied(const platform::FlexGrid& grid, int row, const ReadState& read);

// The key rows emptied (valueEmptied) that the value set would give a value again, in grid order.
std::vector<int> rowsValueSetRestores(const platform::FlexGrid& grid, const ReadState& read);

// Records in the read state what a write put into a file (ReadState::LastWrite): the keys
// `written` as settings of their values to write, the rows of `commentRows` marked 無効 as comment
// lines (plain mode writes such a key so), and every other key as left out, where its value to
// write is not what the file read holds as the value set gives it.
void recordWrite(const platform::FlexGrid& grid, const std::vector<std::string>& written,
                 const std::vector<int>& commentRows, ReadState& read);

// What a read, which empties every value to write and every 無効 mark, would lose that no file
// holds, in grid order. Each key is compared with one file: the last write's, where it wrote the
// key (a setting; a comment line, the mark and its value) or left out a value the file read does
// not hold; else the file read, as the value set gives it, where an empty value to write loses
// nothing before the values were set.
// The rows whose value to write differs from what that file holds: those edited since, or never
// written (values), and those the last write left out as they stand (leftOut); the rows without a
// value to write where it holds one; the rows marked 無効 that no file holds as a comment; and
// those the last write wrote as a comment, with their value, whose mark the user took off. An
// editor's own form of a value is that value.
struct ReadLosses {
    std::vector<int> values;
    std::vector<int> leftOut;
    std::vector<int> deletions;
    std::vector<int> marks;
    std::vector<int> unmarked;
};
ReadLosses rowsReadWouldLose(const platform::FlexGrid& grid, const ReadState& read);

}  // namespace pelko
