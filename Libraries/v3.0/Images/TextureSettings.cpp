// The texture settings' choices and changes of the default option flags.
#include "TextureSettings.h"

#include "QorImageOptFlags.h"

#include <initializer_list>
#include <utility>

namespace {

// Each table is indexed by its group's choice and holds {set, clear}. A choice sets its own bit
// and clears the group's other bits; for example, compression choice 0 sets 0x40 and clears 0x30.
const STextureSettingsChange kCompression[] = {{0x40, 0x30}, {0x10, 0x60}, {0x20, 0x50}};
// Each size clears every other size bit, so a smaller limit replaces a larger one.
const STextureSettingsChange kSize[] = {
    {0x1000, 0x1F00}, {0x100, 0x1E00}, {0x200, 0x1D00}, {0x400, 0x1B00}, {0x800, 0x1700}};
const STextureSettingsChange kColorDepth[] = {
    {0x10000000, 0x60000000}, {0x20000000, 0x50000000}, {0x40000000, 0x30000000}};
const STextureSettingsChange kScaling[] = {{0x20000, 0x50000}, {0x40000, 0x30000}, {0x10000, 0x60000}};
// There are seven entries for resampling choices 0 to 6; each one's set and clear bits together
// make 0x7F00000.
const STextureSettingsChange kResampling[] = {{0x100000, 0x7E00000},  {0x200000, 0x7D00000},
                                              {0x400000, 0x7B00000},  {0x1000000, 0x6F00000},
                                              {0x800000, 0x7700000},  {0x2000000, 0x5F00000},
                                              {0x4000000, 0x3F00000}};

// A choice of -1, or one past the table, adds nothing, so that group's flags stay as they were.
template <size_t N>
void AddChoice(std::vector<STextureSettingsChange>& changes, const STextureSettingsChange (&table)[N], int choice)
{
    if (choice >= 0 && static_cast<size_t>(choice) < N)
        changes.push_back(table[choice]);
}

// The first flag of the list that is set gives its choice; otherwise fallback.
int FirstSet(uint32_t flags, std::initializer_list<std::pair<uint32_t, int>> rules, int fallback)
{
    // The list order settles ties: when several bits of one group are set, the earliest listed
    // wins.
    for (const auto& rule : rules)
        if (flags & rule.first)
            return rule.second;
    return fallback;
}

} // namespace

STextureSettingsChoices QorTextureSettingsFromFlags(uint32_t flags)
{
    STextureSettingsChoices choices;
    choices.m_nCompression =
        FirstSet(flags, {{IOF_NO_COMPRESSION, 0}, {IOF_HIGH_COMPRESSION, 1}, {IOF_LOW_COMPRESSION, 2}}, 0);
    choices.m_nSize = FirstSet(
        flags, {{IOF_MAX_SIZE_1024, 1}, {IOF_MAX_SIZE_512, 2}, {IOF_MAX_SIZE_256, 3}, {IOF_MAX_SIZE_128, 4}}, 0);
    // Colour depth is checked as 32-bit, then 8-bit, then 16-bit; with none set, the dialog opens
    // on 32-bit.
    choices.m_nColorDepth = FirstSet(flags, {{IOF_COLOR_32BIT, 0}, {IOF_COLOR_8BIT, 2}, {IOF_COLOR_16BIT, 1}}, 0);
    // Scaling falls back to -1, so OK makes no scaling change. Resampling falls back to 6, whose
    // change on OK sets its own bit.
    choices.m_nScaling = FirstSet(flags, {{IOF_SCALE_UP, 0}, {IOF_SCALE_NEAREST, 1}, {IOF_SCALE_DOWN, 2}}, -1);
    choices.m_nResampling = FirstSet(flags,
                                     {{IOF_RESAMPLE_BICUBIC, 0},
                                      {IOF_RESAMPLE_BILINEAR, 1},
                                      {IOF_RESAMPLE_BOX, 2},
                                      {IOF_RESAMPLE_LINEAR, 3},
                                      {IOF_RESAMPLE_NEAREST, 4},
                                      {IOF_RESAMPLE_POINT, 5}},
                                     6);
    choices.m_bMipmaps = (flags & IOF_MIPMAPS) ? 1 : 0;
    choices.m_bMipmapExtension = (flags & IOF_MIPMAP_EXTENSION) ? 1 : 0;
    return choices;
}

std::vector<STextureSettingsChange> QorTextureSettingsChanges(const STextureSettingsChoices& choices)
{
    std::vector<STextureSettingsChange> changes;
    AddChoice(changes, kCompression, choices.m_nCompression);
    AddChoice(changes, kSize, choices.m_nSize);
    AddChoice(changes, kColorDepth, choices.m_nColorDepth);
    AddChoice(changes, kScaling, choices.m_nScaling);
    AddChoice(changes, kResampling, choices.m_nResampling);
    // Each check box always makes a change: its bit is set when checked and cleared otherwise.
    changes.push_back(choices.m_bMipmaps ? STextureSettingsChange{IOF_MIPMAPS, 0} : STextureSettingsChange{0, IOF_MIPMAPS});
    changes.push_back(choices.m_bMipmapExtension ? STextureSettingsChange{IOF_MIPMAP_EXTENSION, 0}
                                                 : STextureSettingsChange{0, IOF_MIPMAP_EXTENSION});
    return changes;
}

uint32_t QorApplyTextureSettings(uint32_t flags, const STextureSettingsChoices& choices)
{
    // Changes apply in list order, each clear before its set: flags 0x30 with compression choice 0
    // give (0x30 & ~0x30) | 0x40 = 0x40.
    for (const STextureSettingsChange& change : QorTextureSettingsChanges(choices))
        flags = (flags & ~change.m_nClear) | change.m_nSet;
    return flags;
}

void LoadTextureSettings(std::string) {}

void SaveTextureSettings(std::string) {}
