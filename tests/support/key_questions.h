#pragma once
// The texts of the questions that name keys by kind before a read (読込の確認) and before the value
// set (値セットの確認), put together from the keys a test expects, as a user reads them.
#include <string>
#include <string_view>
#include <vector>

#include "state/messages.h"

namespace pelko::testing {

// Keys of one kind: the words before and after "次の N 個のキーの", the keys in grid order, and
// what follows their names.
struct NamedKeys {
    std::string_view kind;
    std::string_view happens;
    std::vector<std::string> keys;
    std::string after = {};
};

inline NamedKeys editedForARead(std::vector<std::string> keys) {
    return {"編集して書き出していない", "\n 書出値がなくなります。", std::move(keys)};
}
inline NamedKeys leftOutForARead(std::vector<std::string> keys) {
    return {"編集したが書き出したファイルにない", "\n 書出値がなくなります。", std::move(keys)};
}
inline NamedKeys deletedForARead(std::vector<std::string> keys) {
    return {"書出値を削除して書き出していない", "\n 削除がなくなり、値セットすると読み込んだ値が戻ります。", std::move(keys)};
}
inline NamedKeys markedForARead(std::vector<std::string> keys) {
    return {"無効書出にして書き出していない", "\n 無効書出の印がなくなります。", std::move(keys)};
}
inline NamedKeys unmarkedForARead(std::vector<std::string> keys) {
    return {"無効書出を外して書き出していない", "\n 書出値がなくなります。", std::move(keys)};
}
// noneRead: some of the keys have no read value, and the value set empties them.
inline NamedKeys editedForTheValueSet(std::vector<std::string> keys, bool noneRead = false) {
    return {"編集した", "書出値が、\n 読み込んだ値に置き換わります。", std::move(keys),
            noneRead ? "\n\n 読み込んだファイルにないキーは、書出値がなくなります。 " : ""};
}
inline NamedKeys deletedForTheValueSet(std::vector<std::string> keys) {
    return {"削除した", "書出値が、\n 読み込んだ値で戻ります。", std::move(keys)};
}

// The question's text, or "" where no kind has a key (the action asks nothing then).
inline std::string keyQuestion(std::string_view action, const std::vector<NamedKeys>& kinds, std::string_view question) {
    int shown = 0;
    for (const NamedKeys& k : kinds) shown += k.keys.empty() ? 0 : 1;
    std::string text;
    for (const NamedKeys& k : kinds) {
        if (k.keys.empty()) continue;
        NameList names = keyNameList(shown);
        for (const std::string& key : k.keys) names.add(key);
        text += (text.empty() ? " " + std::string(action) : std::string("\n\n ")) + std::string(k.kind) + "次の " +
                std::to_string(k.keys.size()) + " 個のキーの" + std::string(k.happens) + " \n\n" + names.text() + k.after;
    }
    return text.empty() ? text : text + "\n\n " + std::string(question) + " ";
}
inline std::string readQuestion(const std::vector<NamedKeys>& kinds) {
    return keyQuestion("読み込むと、", kinds, "読み込みますか？");
}
inline std::string valueSetQuestion(const std::vector<NamedKeys>& kinds) {
    return keyQuestion("値セットすると、", kinds, "値セットしますか？");
}

}  // namespace pelko::testing
