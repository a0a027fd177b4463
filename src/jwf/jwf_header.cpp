#include "jwf/jwf_header.h"

#include <functional>
#include <utility>

namespace pelko {

namespace {

constexpr std::string_view kFullColon = "：";

using Searcher = std::boyer_moore_horspool_searcher<std::string_view::const_iterator>;

template <std::size_t... I>
std::array<Searcher, sizeof...(I)> labelSearchers(std::index_sequence<I...>) {
    return {Searcher(headerLabel(kHeaderTexts[I].line).begin(), headerLabel(kHeaderTexts[I].line).end())...};
}

}  // namespace

HeaderTextLine headerTextOf(std::string_view line) {
    // Each label is searched for whole, a stretch of the line at a time: the labels begin with a
    // byte that begins every kana as well, at which a search for their first byte would stop
    // throughout a line of kana.
    static const std::array searchers = labelSearchers(std::make_index_sequence<kHeaderTexts.size()>());
    for (std::size_t i = 0; i < kHeaderTexts.size(); ++i) {
        const auto at = std::search(line.begin(), line.end(), searchers[i]);
        if (at == line.end()) continue;
        const std::size_t end = static_cast<std::size_t>(at - line.begin()) + headerLabel(kHeaderTexts[i].line).size();
        // Where a colon comes before this label, a later one of it is no label either.
        if (line.find(kFullColon) + kFullColon.size() != end) continue;
        return {&kHeaderTexts[i], line.substr(end)};
    }
    return {};
}

}  // namespace pelko
