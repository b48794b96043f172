// The data source, drop source and shared file on global blocks, the
// clipboard and the toolkit's drag and drop.
#include "QorOleData.h"

#include "QorDibImage.h"
#include "QorToolkit.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstring>

namespace {

// The hook set by QorSetDoDragDropHook; while it is non-null, DoDragDrop hands every drag to it
// and never starts the toolkit's drag.
QorDoDragDropHook g_pDragHook = nullptr;

// The toolkit's drop source asking ours for the feedback.
class CQorToolkitDropSource : public wxDropSource {
public:
    CQorToolkitDropSource(wxDataObject& data, COleDropSource* source) : wxDropSource(data, wxGetActiveWindow()), m_pSource(source) {}
    bool GiveFeedback(wxDragResult effect) override
    {
        if (!m_pSource)
            return false;
        // Any other result, link included, maps to DROPEFFECT_NONE; true tells the toolkit the
        // source drew its own feedback, which only a GiveFeedback answer of S_OK gives.
        DROPEFFECT mapped = effect == wxDragCopy ? DROPEFFECT_COPY : effect == wxDragMove ? DROPEFFECT_MOVE
                                                                                          : DROPEFFECT_NONE;
        return m_pSource->GiveFeedback(mapped) == S_OK;
    }

private:
    COleDropSource* m_pSource;
};

} // namespace

// With this default the toolkit wrapper returns false and keeps the toolkit's standard cursors.
SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

SCODE COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    // The drag goes on while either of the two low key-state bits is set and drops once both are
    // clear; Escape cancels first.
    return (keyState & 0x0003u) ? S_OK : DRAGDROP_S_DROP;
}

COleDataSource::~COleDataSource()
{
    Empty();
}

// A null block is ignored and any cached one is kept; replacing a different block frees the old
// one, while caching the same handle again keeps it alive.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC*)
{
    if (!block)
        return;
    auto found = m_Blocks.find(format);
    if (found != m_Blocks.end() && found->second != block)
        GlobalFree(found->second);
    m_Blocks[format] = block;
}

// The handle stays owned by the source, so callers must not free it.
HGLOBAL COleDataSource::GetCachedData(CLIPFORMAT format) const
{
    auto found = m_Blocks.find(format);
    return found == m_Blocks.end() ? nullptr : found->second;
}

void COleDataSource::Empty()
{
    for (auto& entry : m_Blocks)
        GlobalFree(entry.second);
    m_Blocks.clear();
}

// If the clipboard cannot be opened the source keeps and later frees its blocks; otherwise the map
// is cleared so the destructor does not free blocks the clipboard now holds.
void COleDataSource::SetClipboard()
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    for (auto& entry : m_Blocks)
        SetClipboardData(entry.first, entry.second);
    m_Blocks.clear();
    CloseClipboard();
}

QorDoDragDropHook QorSetDoDragDropHook(QorDoDragDropHook hook)
{
    QorDoDragDropHook previous = g_pDragHook;
    g_pDragHook = hook;
    return previous;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, const RECT*, COleDropSource* dropSource)
{
    if (g_pDragHook)
        return g_pDragHook(this, effects, dropSource);
    if (!QorToolkitRunning())
        return DROPEFFECT_NONE;
    wxDataObjectComposite data;
    // Only CF_TEXT and CF_DIB reach the toolkit; the text length is capped by the block's size, so
    // an unterminated block is not read past its end.
    HGLOBAL text = GetCachedData(CF_TEXT);
    if (text) {
        const char* chars = static_cast<const char*>(GlobalLock(text));
        if (chars)
            data.Add(new wxTextDataObject(wxString::FromUTF8(chars, strnlen(chars, GlobalSize(text)))));
        GlobalUnlock(text);
    }
    wxImage picture;
    HGLOBAL dib = GetCachedData(CF_DIB);
    if (dib && QorDibBlockToImage(dib, picture))
        data.Add(new wxBitmapDataObject(wxBitmap(picture)));
    CQorToolkitDropSource source(data, dropSource);
    // Moving is offered only when DROPEFFECT_MOVE is among the effects; linking is never offered.
    wxDragResult result = source.DoDragDrop((effects & DROPEFFECT_MOVE) ? wxDrag_AllowMove : wxDrag_CopyOnly);
    return result == wxDragCopy ? DROPEFFECT_COPY : result == wxDragMove ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

// A grow step of zero becomes 4096, so the rounding in Write never divides by zero.
CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes) : m_nFlags(allocFlags), m_nGrow(growBytes ? growBytes : 4096)
{
}

CSharedFile::~CSharedFile()
{
    if (m_hBlock)
        GlobalFree(m_hBlock);
}

bool CSharedFile::Write(const void* data, UINT bytes)
{
    if (bytes == 0)
        return true;
    const size_t needed = m_nLength + bytes;
    if (needed > m_nCapacity) {
        // Rounds up to whole steps: with step 4096, length 4000 and 200 bytes, needed is 4200 and
        // the capacity becomes 8192.
        const size_t capacity = (needed + m_nGrow - 1) / m_nGrow * m_nGrow;
        HGLOBAL grown = m_hBlock ? GlobalReAlloc(m_hBlock, capacity, m_nFlags) : GlobalAlloc(m_nFlags, capacity);
        if (!grown)
            return false;
        m_hBlock = grown;
        m_nCapacity = capacity;
    }
    auto* target = static_cast<char*>(GlobalLock(m_hBlock));
    std::memcpy(target + m_nLength, data, bytes);
    GlobalUnlock(m_hBlock);
    m_nLength = needed;
    return true;
}

HGLOBAL CSharedFile::Detach()
{
    // Zeroing the fields leaves the destructor nothing to free and lets the next Write allocate a
    // fresh block.
    HGLOBAL block = m_hBlock;
    m_hBlock = nullptr;
    m_nLength = 0;
    m_nCapacity = 0;
    return block;
}
