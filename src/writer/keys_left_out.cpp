#include "writer/keys_left_out.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "catalogue/catalogue.h"
#include "catalogue/value_set.h"
#include "platform/forms/grid.h"
#include "state/messages.h"
#include "writer/comment_mode.h"

namespace pelko {

namespace {

struct ReasonText {
    LeftOutReason reason;
    const char* heading = nullptr;
    const char* after = nullptr;  // after the count
};
// One row for every reason, at the place of its reason: a reason without its row would be
// counted among the keys that go and never named.
constexpr std::array<ReasonText, static_cast<std::size_t>(LeftOutReason::Count)> kReasons{{
    {LeftOutReason::NoValue, " ■ 書出値のないキー（", " 個）"},
    {LeftOutReason::Deleted, " ■ 書出値を削除したキー（", " 個）"},
    {LeftOutReason::Disabled, " ■ 無効にしたキー（", " 個：コメント行として書き出します）"},
    {LeftOutReason::NotInTemplate, " ■ コメント付加の見本にないキー（", " 個）"},
}};
constexpr bool everyReasonHasItsRow() {
    for (std::size_t i = 0; i < kReasons.size(); ++i)
        if (static_cast<std::size_t>(kReasons[i].reason) != i || !kReasons[i].heading || !kReasons[i].after) return false;
    return true;
}
static_assert(everyReasonHasItsRow(), "every reason a key is left out for needs its heading, in the order of LeftOutReason");

}  // namespace

std::vector<LeftOutKey> keysLeftOut(const platform::FlexGrid& grid, const std::vector<std::string>& fileKeys,
                                    const std::vector<std::string>& writtenKeys,
                                    const std::vector<std::string>* commentTemplate, const ReadState& readState) {
    const std::unordered_set<std::string_view> inFile(fileKeys.begin(), fileKeys.end());
    const std::unordered_set<std::string_view> written(writtenKeys.begin(), writtenKeys.end());
    std::vector<LeftOutKey> out;
    std::vector<std::string> withoutValue;
    for (int r = 1; r < grid.rows(); ++r) {
        if (isHeaderRow(grid, r)) continue;
        const std::string& key = grid.textMatrix(r, kColKey);
        if (!inFile.contains(key) || written.contains(key)) continue;
        const std::string& read = grid.textMatrix(r, kColRead);
        LeftOutKey left{key};
        if (!grid.textMatrix(r, kColWrite).empty())
            // A value to write that is not written: a comment line in plain mode, no line of the
            // template in comment mode (which writes disabled keys as any other).
            left.reason = commentTemplate ? LeftOutReason::NotInTemplate : LeftOutReason::Disabled;
        else if (valueEmptied(grid, r, readState))
            left.reason = LeftOutReason::Deleted;
        else
            withoutValue.push_back(key);
        left.hasReadValue = !read.empty();
        left.readValueReplaced = left.hasReadValue && !valueSetKeepsReadValue(key, read);
        out.push_back(std::move(left));
    }
    // Comment mode writes a key only where the template has a line for it: a key without one
    // would stay out with any value, and is named for that.
    if (commentTemplate && !withoutValue.empty()) {
        const std::vector<std::string> lacking = keysWithoutTemplateLine(*commentTemplate, withoutValue);
        const std::unordered_set<std::string_view> noLine(lacking.begin(), lacking.end());
        for (LeftOutKey& k : out)
            if (k.reason == LeftOutReason::NoValue && noLine.contains(k.key)) k.reason = LeftOutReason::NotInTemplate;
    }
    return out;
}

std::string leftOutQuestionText(const LeftOutQuestion& q) {
    std::string text = q.target + "\nは読み込んだファイルです。 \n\n 書き出すキーは " + std::to_string(q.writtenCount) +
                       " 個、このファイルにあるキーは " + std::to_string(q.fileCount) + " 個です。\n 書き出さない次の " +
                       std::to_string(q.keys.size()) + " 個のキーは、このファイルから消えます。 \n";
    int reasons = 0;
    for (const ReasonText& r : kReasons)
        reasons += std::any_of(q.keys.begin(), q.keys.end(), [&](const LeftOutKey& k) { return k.reason == r.reason; });
    for (const ReasonText& r : kReasons) {
        NameList names = keyNameList(reasons);
        for (const LeftOutKey& k : q.keys)
            if (k.reason == r.reason) names.add(k.key);
        if (names.count() == 0) continue;
        text += "\n" + std::string(r.heading) + std::to_string(names.count()) + r.after + "\n" + names.text();
    }
    // The value set takes every read value over. It would write the read values of the keys
    // without a value to write; a key marked 無効 or without a template line keeps its read value
    // out all the same, and a read value the value set replaces is not written as read, so then
    // the advice would promise more than the value set does.
    const auto anyKey = [&](auto&& pred) { return std::any_of(q.keys.begin(), q.keys.end(), pred); };
    const bool valueSetTakesSome =
        anyKey([](const LeftOutKey& k) { return k.reason == LeftOutReason::NoValue && k.hasReadValue; });
    const bool readValuesStayOut = anyKey([](const LeftOutKey& k) {
        const bool keptOut = k.reason == LeftOutReason::Disabled || k.reason == LeftOutReason::NotInTemplate;
        return (keptOut && k.hasReadValue) || (k.reason == LeftOutReason::NoValue && k.readValueReplaced);
    });
    if (q.valueSetOffered && valueSetTakesSome) {
        if (q.editsValueSetReplaces + q.editsValueSetEmpties > 0) {
            text += "\n\n 「値セット」で取り込むと、";
            if (q.editsValueSetReplaces > 0)
                text += "編集した " + std::to_string(q.editsValueSetReplaces) +
                        " 個のキーの書出値も、\n 読み込んだ値に置き換わります。 ";
            if (q.editsValueSetEmpties > 0)
                text += std::string(q.editsValueSetReplaces > 0 ? "\n " : "") + "読み込んだファイルにない、編集した " +
                        std::to_string(q.editsValueSetEmpties) + " 個のキーは、\n 書出値がなくなります。 ";
        } else if (q.deletionsValueSetUndoes == 0 && !readValuesStayOut) {
            text += "\n\n 読み込んだ値をすべて書き出すには、\n 先に「値セット」で取り込んでください。 ";
        }
    }
    return text + "\n\n このまま書き出しますか？ ";
}

}  // namespace pelko
