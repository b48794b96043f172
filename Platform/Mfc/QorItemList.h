// The items of a list or combo box as the Windows messages see them: texts
// with item data, sorted insertion, prefix and exact searches without regard
// to case. Internal to the window layer.
#ifndef QOR_ITEM_LIST_H
#define QOR_ITEM_LIST_H

#include "QorWinMessages.h"

#include <string>
#include <vector>

class CQorItemList {
public:
    struct SItem {
        std::string m_sText;
        ULONG_PTR m_Data = 0;
    };

    int Count() const { return static_cast<int>(m_Items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    SItem& At(int index) { return m_Items[static_cast<size_t>(index)]; }

    // Where a text goes: the end, or its sorted place.
    int AddPosition(const std::string& text, bool sorted) const
    {
        if (!sorted)
            return Count();
        int at = 0;
        while (at < Count() && _strcmpi(m_Items[static_cast<size_t>(at)].m_sText.c_str(), text.c_str()) <= 0)
            ++at;
        return at;
    }
    void Insert(int at, const std::string& text) { m_Items.insert(m_Items.begin() + at, SItem{text, 0}); }
    void Erase(int at) { m_Items.erase(m_Items.begin() + at); }
    void Clear() { m_Items.clear(); }

    // The first item after start (wrapping round) whose text begins with the
    // text, or equals it; -1 when none.
    int Find(int start, const std::string& text, bool exact) const
    {
        int count = Count();
        if (count == 0)
            return -1;
        int first = (start < -1 || start >= count) ? 0 : start + 1;
        for (int step = 0; step < count; ++step) {
            int at = (first + step) % count;
            const std::string& item = m_Items[static_cast<size_t>(at)].m_sText;
            if (exact ? _strcmpi(item.c_str(), text.c_str()) == 0
                      : item.size() >= text.size() && _strcmpi(item.substr(0, text.size()).c_str(), text.c_str()) == 0)
                return at;
        }
        return -1;
    }

private:
    std::vector<SItem> m_Items;
};

#endif
