#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names of places matched against what a person types, however the caller
// numbers its entries: rows of the register or cadastral codes.
namespace placesearch {

// How a name answers the typed text, best first.
enum class Rank : std::uint8_t {
    Exact,
    Prefix,     // the name starts with it
    WordPrefix, // a later word of the name does
    Contains,
    Typo, // one letter added, dropped, changed or swapped with its neighbour
};

// Where a name comes from; ties of rank are listed in this order.
enum class NameKind : std::uint8_t {
    Listed,      // the name the entry is listed under
    Former,      // another name in the archive: an earlier one, or the whole of a cut one
    Alternative, // the second-language name, alone or as "BOLZANO/BOZEN"
    Common,      // a name people write for it (CommonNames.cpp, a state's short name)
};

// Text as the search compares it: capitals without their marks (places::FoldName),
// with every mark between words as a space, so that "Sant'Agata", "SANT AGATA"
// and "sant-agata" are one.
std::string SearchKey(std::string_view text);

// The same into key, whose storage is reused: for names keyed one after
// another without an index. text is not a view of key.
void SearchKeyInto(std::string_view text, std::string &key);

// The same again: text itself when it is a key already, as most names of the
// list of places are ("SAN FELICE"); else made in room.
std::string_view KeyOf(std::string_view text, std::string &room);

// "MONZA (MB)": the name before two letters in brackets, and those letters as
// capitals; the text as it stands and no province otherwise.
struct TypedPlace
{
    std::string_view name;
    std::string province;
};
TypedPlace SplitProvince(std::string_view text);

// Keys that differ by one typo (see Rank::Typo); equal keys do not.
bool OneTypoApart(std::string_view a, std::string_view b);

// The typos that make b of a: letters added, dropped or changed, a swap of
// two neighbours counting one, as for OneTypoApart. Bytes are compared as
// they are. More than limit typos are told as limit + 1, found sooner.
std::size_t EditDistance(
    std::string_view a, std::string_view b, std::size_t limit = std::numeric_limits<std::size_t>::max() - 1);

// The shortest typed key for which a typo is looked for: shorter ones are one
// letter away from too many names to help.
inline constexpr std::size_t ShortestTypoKey = 4;

// How the name whose key is the first keyLength letters of keyed (the key,
// then a space and its province's key when it has one) answers key, a
// SearchKey; none when it does not.
std::optional<Rank> RankOf(std::string_view keyed, std::size_t keyLength, std::string_view key);

// Provinces alike but for case: "mb" is MB.
bool SameProvince(std::string_view a, std::string_view b);

// One typed text against names one at a time, as NameIndex::find and
// NameIndex::nearest weigh their names: for a single look-up, which need not
// pay for the index of every name.
class NameMatcher
{
public:
    NameMatcher(std::string_view typed, std::string_view province = {});

    bool empty() const { return m_key.empty(); }

    // As NameIndex::find ranks a name added with this province, given the
    // name's key (KeyOf); none when it does not answer, is of another
    // province or has no letters.
    std::optional<Rank> rank(std::string_view nameKey, std::string_view province);

    // The typos from the name whose key is nameKey to the typed text, as
    // NameIndex::nearest counts them, past limit as limit + 1; none when the
    // name has no letters.
    std::optional<std::size_t> distance(
        std::string_view nameKey, std::size_t limit = std::numeric_limits<std::size_t>::max() - 1) const;

private:
    std::string m_key;
    bool m_oneWord;
    std::string m_province;
    std::string m_keyed;
    std::string m_provinceRoom;
};

struct Found
{
    std::uint32_t entry;
    Rank rank;
    NameKind kind;
    std::uint32_t name; // for NameIndex::text and province
};

class NameIndex
{
public:
    // How an entry's several names make its one match.
    enum class Choice {
        Best,             // the best rank of any name
        ListedWhenAtStart // its listed name when that is exact or a prefix, so that
                          // what those find stays as it is; else the best
    };

    // entry numbers give the order of the entries within a rank and kind.
    void add(std::uint32_t entry, std::string_view name, std::string_view province, NameKind kind);

    // The entries whose names answer typed (any text: it is made a key here),
    // of province when that is not empty, one match each: by rank, then kind,
    // then entry.
    std::vector<Found> find(std::string_view typed, std::string_view province = {}, Choice choice = Choice::Best) const;

    // For a text that finds nothing: the count entries whose names are the
    // fewest edits from it, nearest first, each with its nearest name, ranked
    // Typo however far it is.
    std::vector<Found> nearest(std::string_view typed, std::size_t count) const;

    std::string_view text(std::uint32_t name) const { return m_names[name].text; }
    std::string_view province(std::uint32_t name) const { return m_names[name].province; }
    std::size_t size() const { return m_names.size(); }

private:
    struct Name
    {
        std::string keyed; // the key, then a space and the province when there is one
        std::uint32_t keyLength;
        std::uint32_t entry;
        NameKind kind;
        std::string text;
        std::string province;
    };

    std::vector<Name> m_names;
    std::uint32_t m_entryEnd = 0;
};

} // namespace placesearch
