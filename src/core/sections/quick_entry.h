// Quick entry: one typed line becomes one list row.
//   SPEC [LENGTH] [PIECES] [MATERIAL] [NOTE]      e.g. "L50*4 6000 10", "[20a 6m 4 Q235"
// The grammar, the separators and the messages are described in docs/quick-entry.md.
#pragma once

#include "core/limits.h"
#include "core/sections/section.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::sections {

struct QuickEntry {
    std::string mark;  // 编号 before the section ("GL1"), or empty
    Section section;
    int members = 1;                      // 2 in 2L50*5: members side by side in one piece
    std::optional<double> length;         // mm; absent when the line gives none
    std::optional<double> pieces;         // absent when the line gives none
    std::optional<std::string> material;  // a name of the material table
    std::string materialAsTyped;          // the material word as typed ("Q235"), or empty
    std::string note;                     // the rest of the line, as typed

    bool operator==(const QuickEntry&) const = default;
};

struct QuickEntryError {
    std::string message;               // Simplified Chinese, names what was not understood
    std::size_t offset = 0;            // byte offset into the line
    std::size_t column = 1;            // character column, 1-based
    std::vector<std::string> nearest;  // catalogue sizes close to what was typed, if any
};

struct QuickEntryResult {
    std::optional<QuickEntry> entry;
    QuickEntryError error;  // meaningful only without an entry

    explicit operator bool() const { return entry.has_value(); }
};

// A pure function of the text and the tables. Never throws for any input. A line may
// begin with a member mark (编号), letters then digits, with - or / between parts
// ("GL1 HN400*200*8*13 6000 2", "ZC-2 L50*5 3000 4"); a first word that reads both as
// a mark and as a section, with a section after it, is refused with the accepted forms.
QuickEntryResult ParseQuickEntry(std::string_view line,
                                 std::span<const std::string_view> materials = kDefaultMaterialNames);

// A size alone, as a list's 规格 holds it ("L50*4", "-20*400*400"), read as a line's
// size is: its section, the members side by side, and the length a plate's third
// number gives. Nothing where the text is not a size or is more than one (a length
// or a count after it, a mark before it).
struct SizeRead {
    Section section;
    int members = 1;
    std::optional<double> length;  // mm: -20*400*400
};
std::optional<SizeRead> ReadSize(std::string_view size);

// A length alone, in any form a line writes it ("6000", "6000mm", "6m", "6米"), or a
// number of pieces alone ("10", "10件"); nothing, with the reason, when the word is
// not one.
struct FieldRead {
    std::optional<double> value;
    std::string error;
};
FieldRead ReadLength(std::string_view word);
FieldRead ReadPieces(std::string_view word);
// A setting's length: as ReadLength reads one, or a plain 0 (no kerf, no trim), which
// is no length of a piece.
std::optional<double> ReadLengthOrZero(std::string_view word);

// A member mark as a line writes it: ASCII letters, then digits (a - between them
// allowed), then more parts after - or / ("GL1", "GZ-1", "WT3/1", "KL1-2a").
bool IsMark(std::string_view word);

// The line an entry writes back to: its mark, canonical size, length in mm, pieces,
// material name, note, separated by single blanks. It parses to the same section.
std::string CanonicalText(const QuickEntry& entry);

}  // namespace tolvara::sections
