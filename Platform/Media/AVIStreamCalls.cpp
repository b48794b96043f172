// The stream and frame-reader calls: handles checked against the live ones,
// streams counted by their holders, readers holding their stream's source.
#include "AVIStreamFrameReader.h"
#include "AVIStreamSource.h"
#include "QorVfw.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// A stream handle is the address of this record. The source is shared so that frame readers opened
// from the stream keep it alive after the stream's last release. The opener counts as the first
// holder.
struct SQorAviStream {
    std::shared_ptr<const CQorAviStreamSource> m_pSource;
    ULONG m_uHolders = 1;
};

// Guards both live tables and every holder count; decoding and file opening run outside it.
std::mutex g_Mutex;

// Kept for the process: handles may be released by static destructors.
std::unordered_map<const void*, SQorAviStream*>& LiveStreams()
{
    static auto* live = new std::unordered_map<const void*, SQorAviStream*>();
    return *live;
}

std::unordered_map<const void*, CQorAviFrameReader*>& LiveReaders()
{
    static auto* live = new std::unordered_map<const void*, CQorAviFrameReader*>();
    return *live;
}

// Callers hold g_Mutex. An unknown or already released handle gives null, so it is rejected
// instead of being dereferenced.
SQorAviStream* FindStream(PAVISTREAM handle)
{
    auto found = LiveStreams().find(handle);
    return found == LiveStreams().end() ? nullptr : found->second;
}

} // namespace

HRESULT AVIStreamOpenFromFileA(PAVISTREAM* stream, const char* file, DWORD fccType, LONG index, UINT mode,
                               CLSID* handler)
{
    if (!stream)
        return AVIERR_BADPARAM;
    *stream = nullptr;
    // Reading the first video streams is all this layer offers.
    if (!file || fccType != streamtypeVIDEO || index < 0 || (mode & 0x3u) != OF_READ || handler)
        return AVIERR_BADPARAM;
    std::unique_ptr<CQorAviStreamSource> source;
    // Opened before taking the lock, so slow file work does not hold up calls on other handles.
    const HRESULT result = CQorAviStreamSource::Open(QorResolvePath(file), index, source);
    if (result != AVIERR_OK)
        return result;
    auto* made = new SQorAviStream();
    made->m_pSource = std::move(source);
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Key and value are the same pointer, so a lookup by handle finds the record.
    LiveStreams()[made] = made;
    *stream = reinterpret_cast<PAVISTREAM>(made);
    return AVIERR_OK;
}

HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorAviStream* found = FindStream(stream);
    if (!found || !info || size < 0)
        return AVIERR_BADPARAM;
    // Copies at most the struct's size; a smaller size fills only the leading part, and a size of
    // 0 copies nothing yet succeeds.
    const size_t bytes = std::min(size_t(size), sizeof(AVISTREAMINFOA));
    std::memcpy(info, &found->m_pSource->GetInfo(), bytes);
    return AVIERR_OK;
}

LONG AVIStreamLength(PAVISTREAM stream)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorAviStream* found = FindStream(stream);
    return found ? LONG(found->m_pSource->GetFrameCount()) : -1;
}

ULONG AVIStreamAddRef(PAVISTREAM stream)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorAviStream* found = FindStream(stream);
    // A live stream always has at least one holder, so 0 can only mean an unknown handle.
    return found ? ++found->m_uHolders : 0;
}

ULONG AVIStreamRelease(PAVISTREAM stream)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SQorAviStream* found = FindStream(stream);
    if (!found)
        return 0;
    // Example: open (1 holder), AddRef (2); the first Release returns 1, the second erases the
    // entry and deletes the record.
    if (--found->m_uHolders > 0)
        return found->m_uHolders;
    LiveStreams().erase(stream);
    // Drops only this stream's share of the source; open readers keep theirs.
    delete found;
    return 0;
}

PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const BITMAPINFOHEADER* wanted)
{
    std::shared_ptr<const CQorAviStreamSource> source;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        SQorAviStream* found = FindStream(stream);
        if (!found)
            return nullptr;
        // Copied under the lock so the source outlives a release made by another thread while the
        // reader opens.
        source = found->m_pSource;
    }
    if (wanted) {
        // A 0 x 0 request takes the source's own size; otherwise it must match exactly. For a 640
        // x 480 source, only 0 x 0 or 640 x 480, 24-bit BI_RGB, is accepted.
        const bool sized = (wanted->biWidth == 0 && wanted->biHeight == 0) ||
                           (wanted->biWidth == source->GetWidth() && wanted->biHeight == source->GetHeight());
        if (wanted->biBitCount != 24 || wanted->biCompression != BI_RGB || !sized)
            return nullptr;
    }
    // Opens its own demuxer and decoder, so it runs without the lock.
    std::unique_ptr<CQorAviFrameReader> reader = CQorAviFrameReader::Open(source);
    if (!reader)
        return nullptr;
    CQorAviFrameReader* made = reader.release();
    std::lock_guard<std::mutex> lock(g_Mutex);
    LiveReaders()[made] = made;
    return reinterpret_cast<PGETFRAME>(made);
}

void* AVIStreamGetFrame(PGETFRAME reader, LONG pos)
{
    CQorAviFrameReader* found = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        auto entry = LiveReaders().find(reader);
        if (entry == LiveReaders().end())
            return nullptr;
        found = entry->second;
    }
    // One reader serves one caller at a time, as the system's does.
    return found->GetFrame(pos);
}

HRESULT AVIStreamGetFrameClose(PGETFRAME reader)
{
    CQorAviFrameReader* found = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        auto entry = LiveReaders().find(reader);
        if (entry == LiveReaders().end())
            return AVIERR_BADPARAM;
        found = entry->second;
        // Erased under the lock before the delete, so no other call can still find the reader. A
        // second close of the same handle returns AVIERR_BADPARAM.
        LiveReaders().erase(entry);
    }
    delete found;
    return AVIERR_OK;
}
