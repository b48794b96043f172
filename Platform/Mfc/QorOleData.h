// The OLE classes the OpenGL views use: a data source holding global
// memory blocks by clipboard format, put on the clipboard or dragged, a
// drop source that decides on the drag's feedback, and a shared memory
// file that writes into a growing global block.
#ifndef QOR_OLE_DATA_H
#define QOR_OLE_DATA_H

#include "QorClipboard.h"
#include "QorMfcCmdTarget.h"

#include <map>

typedef UINT CLIPFORMAT;
typedef int32_t SCODE;
typedef DWORD DROPEFFECT;
struct FORMATETC;

#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u
#define DROPEFFECT_LINK 4u
#define DRAGDROP_S_DROP 0x00040100
#define DRAGDROP_S_CANCEL 0x00040101
#define DRAGDROP_S_USEDEFAULTCURSORS 0x00040102
#ifndef S_OK
#define S_OK 0
#endif

class COleDropSource : public CCmdTarget {
public:
    COleDropSource() = default;
    ~COleDropSource() override = default;
    // S_OK: the source showed its own feedback; the standard cursors otherwise.
    virtual SCODE GiveFeedback(DROPEFFECT effect);
    virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
};

class COleDataSource : public CCmdTarget {
public:
    COleDataSource() = default;
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes the block over.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* formatEtc = nullptr);
    HGLOBAL GetCachedData(CLIPFORMAT format) const;
    void Empty();
    // Hands every block to the clipboard; the object may be deleted after.
    void SetClipboard();
    // Drags the data with the toolkit's drag and drop; the effect the target chose.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          const RECT* startDrag = nullptr, COleDropSource* dropSource = nullptr);

private:
    std::map<CLIPFORMAT, HGLOBAL> m_Blocks;
};

// A memory file over a global block that grows by the given step.
class CSharedFile : public CObject {
public:
    explicit CSharedFile(UINT allocFlags = GMEM_MOVEABLE | GMEM_DDESHARE, UINT growBytes = 4096);
    ~CSharedFile() override;
    CSharedFile(const CSharedFile&) = delete;
    CSharedFile& operator=(const CSharedFile&) = delete;

    // False when the block cannot grow.
    bool Write(const void* data, UINT bytes);
    size_t GetLength() const { return m_nLength; }
    // The block, now the caller's; the file is empty after.
    HGLOBAL Detach();

private:
    UINT m_nFlags;
    UINT m_nGrow;
    HGLOBAL m_hBlock = nullptr;
    size_t m_nLength = 0;
    size_t m_nCapacity = 0;
};

// Drags run through the test hook when one is set (its answer is the effect).
typedef DROPEFFECT (*QorDoDragDropHook)(COleDataSource* source, DWORD effects, COleDropSource* dropSource);
QorDoDragDropHook QorSetDoDragDropHook(QorDoDragDropHook hook);

#endif
