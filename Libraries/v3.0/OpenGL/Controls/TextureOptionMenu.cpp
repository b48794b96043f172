// Item tables of the texture selector's option menus.
#include "TextureOptionMenu.h"

#include "QorImageOptFlags.h"

#include <iterator>

namespace {

// One menu item: the text shown in the popup and the image option flag bit that choosing it sets.
struct SChoice {
    const char* m_pText;
    uint32_t m_nBit;
};

// Table order is the item order after "Default" and "SEP", so choice 1 picks the first entry of
// the table.
const SChoice kCompression[] = {
    {"No Compression", IOF_NO_COMPRESSION},
    {"High Compression", IOF_HIGH_COMPRESSION},
    {"Low Compression", IOF_LOW_COMPRESSION},
};
const SChoice kScaleMethod[] = {
    {"Bicubic", IOF_RESAMPLE_BICUBIC}, {"Bilinear", IOF_RESAMPLE_BILINEAR}, {"Box", IOF_RESAMPLE_BOX},
    {"Linear", IOF_RESAMPLE_LINEAR},   {"Nearest", IOF_RESAMPLE_NEAREST},   {"Point", IOF_RESAMPLE_POINT},
    {"GLU", IOF_RESAMPLE_GLU},
};
const SChoice kMaximumSize[] = {
    {"No limit", IOF_MAX_SIZE_AVAILABLE}, {"1024", IOF_MAX_SIZE_1024}, {"512", IOF_MAX_SIZE_512},
    {"256", IOF_MAX_SIZE_256},            {"128", IOF_MAX_SIZE_128},
};
const SChoice kColorDepth[] = {
    {"32-bit color", IOF_COLOR_32BIT},
    {"16-bit color", IOF_COLOR_16BIT},
    {"8-bit color", IOF_COLOR_8BIT},
};

// One menu: the group mask cleared by every choice, and its choice table with the table's length.
struct SMenu {
    uint32_t m_nMask;
    const SChoice* m_pChoices;
    size_t m_nCount;
};

// A value outside the enum gets an empty menu with mask 0. GetItems then lists only "*Default" and
// "SEP", and ApplyChoice returns the flags unchanged.
SMenu MenuOf(CQorTextureOptionMenu::EMenu menu)
{
    switch (menu) {
    case CQorTextureOptionMenu::Compression:
        return {IOF_GROUP_COMPRESSION, kCompression, std::size(kCompression)};
    case CQorTextureOptionMenu::ScaleMethod:
        return {IOF_GROUP_RESAMPLING, kScaleMethod, std::size(kScaleMethod)};
    case CQorTextureOptionMenu::MaximumSize:
        return {IOF_GROUP_MAX_SIZE, kMaximumSize, std::size(kMaximumSize)};
    case CQorTextureOptionMenu::ColorDepth:
        return {IOF_GROUP_COLOR_DEPTH, kColorDepth, std::size(kColorDepth)};
    }
    return {0, nullptr, 0};
}

} // namespace

uint32_t CQorTextureOptionMenu::GetGroupMask(EMenu menu)
{
    return MenuOf(menu).m_nMask;
}

std::vector<std::string> CQorTextureOptionMenu::GetItems(EMenu menu, uint32_t flags)
{
    SMenu m = MenuOf(menu);
    std::vector<std::string> items;
    // Each choice tests only its own bit. With IOF_HIGH_COMPRESSION set, the list reads "Default",
    // "SEP", "No Compression", "*High Compression", "Low Compression".
    items.push_back((flags & m.m_nMask) == 0 ? "*Default" : "Default");
    items.push_back("SEP");
    for (size_t i = 0; i < m.m_nCount; ++i)
        items.push_back(((flags & m.m_pChoices[i].m_nBit) != 0 ? "*" : "") + std::string(m.m_pChoices[i].m_pText));
    return items;
}

uint32_t CQorTextureOptionMenu::ApplyChoice(EMenu menu, uint32_t flags, int choice)
{
    SMenu m = MenuOf(menu);
    // Choice 0 is "Default", so choices 1..count map to table entries 0..count-1. For ScaleMethod,
    // 7 is "GLU" and 8 is refused, as is the dismissal value -1.
    if (choice < 0 || static_cast<size_t>(choice) > m.m_nCount)
        return flags;
    // Clearing the whole group first leaves at most one of the menu's bits set; choice 0 stops
    // here with the group empty.
    flags &= ~m.m_nMask;
    if (choice > 0)
        flags |= m.m_pChoices[static_cast<size_t>(choice) - 1].m_nBit;
    return flags;
}
