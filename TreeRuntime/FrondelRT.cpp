// The runtime object's operations that need no OpenGL: loading, queries,
// lighting set-up, wind and time, camera and level of detail, statistics.
// Each reporting operation catches everything and writes the report to the
// error stream, so nothing escapes to the host.
#include "FrondelRT.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <string>

#include "FdlLimits.h"
#include "FdlReader.h"
#include "FrondelRTData.h"
#include "FrondelRTGuard.h"
#include "QorGlobals_v3.0.h"
#include "QorTransparent.h"
#include "QorTree.h"
#include "QorWin32.h"

namespace {

// These values are shared by every CFrondelRT in the process, unlike the per-object data in
// m_pData: wind, camera position and lights set through one object are seen by all.
float g_windDirection[3] = {1.0f, 0.0f, 0.0f};
float g_windStrength = 0.2f;
int g_windMode = 1;
std::vector<SWindMatrix> g_windMatrices;
float g_cameraPosition[3] = {0.0f, 0.0f, 0.0f};
SLightParams g_lights[CFrondelRT::kLightSlots] = {};
bool g_lightEnabled[CFrondelRT::kLightSlots] = {};

// Every light table access goes through this check; the setters ignore indices out of range, and
// the getters answer them with defaults.
bool IsLightSlot(int index)
{
    return index >= 0 && index < CFrondelRT::kLightSlots;
}

// Closes the file when LoadTree leaves by any return or exception.
class CFileCloser {
public:
    explicit CFileCloser(FILE* file) : m_pFile(file) {}
    FILE* Get() const { return m_pFile; }
    ~CFileCloser()
    {
        if (m_pFile)
            std::fclose(m_pFile);
    }
    CFileCloser(const CFileCloser&) = delete;
    CFileCloser& operator=(const CFileCloser&) = delete;
    // Hands the file back for a close whose result matters.
    FILE* Release()
    {
        FILE* file = m_pFile;
        m_pFile = nullptr;
        return file;
    }

private:
    FILE* m_pFile;
};

} // namespace

CFrondelRT::CFrondelRT()
{
    // A failed allocation is reported and not rethrown, so the object may be left without its
    // data; several operations below check m_pData before touching it.
    try {
        m_pData = new SFrondelRTData;
        m_pData->tree = new CQorTree;
    } catch (const std::exception& e) {
        QorTreeReport(FormatString("CFrondelRT::CFrondelRT1 - constructor failed [%s]", e.what()));
    } catch (...) {
        QorTreeReport("CFrondelRT::CFrondelRT1 - constructor threw an unknown system exception");
    }
}

CFrondelRT::~CFrondelRT()
{
    // The tree is deleted before the data that holds the pointer to it.
    if (m_pData)
        delete m_pData->tree;
    delete m_pData;
}

bool CFrondelRT::LoadTree(const char* path, int seed)
{
    // Cleared so that the reason printed with a failure comes from this call and not from an
    // earlier one.
    errno = 0;
    if (!path) {
        QorTreeReport("CFrondelRT::LoadTree - filename was null pointer");
        return false;
    }
    try {
        CQorTree& tree = QorTreeOf(m_pData);
        const std::string resolved = QorResolvePath(path);
        // A folder opens for reading here but holds no bytes to read.
        std::error_code code;
        // The error-code form does not throw; a failed check counts as no folder, and the open
        // below then reports its own error.
        const bool folder = std::filesystem::is_directory(resolved, code);
        CFileCloser file(folder ? nullptr : std::fopen(resolved.c_str(), "rb"));
        // Sets the reason printed for a folder path, since fopen was never called.
        if (folder)
            errno = EISDIR;
        FILE* stream = file.Get();
        if (!stream) {
            QorTreeReport(FormatString("CFrondelRT::LoadTree - failed to load file '%s' [%s]", path,
                                std::strerror(errno)));
            return false;
        }
        // The size comes from seeking to the end: -1 stays when either seek fails, and the seek
        // back to the start must succeed before reading.
        long long size = -1;
        if (std::fseek(stream, 0, SEEK_END) == 0) {
            size = std::ftell(stream);
            if (std::fseek(stream, 0, SEEK_SET) != 0)
                size = -1;
        }
        // An empty file is refused here too, with the seek message.
        if (size <= 0) {
            QorTreeReport(FormatString("CFrondelRT::LoadTree - file seek failed on '%s' [%s]", path,
                                std::strerror(errno)));
            return false;
        }
        // Checked before any allocation, so a file above 64 << 20 = 67108864 bytes never gets a
        // buffer.
        if (static_cast<unsigned long long>(size) > g_uQorMaxTreeFileBytes) {
            QorTreeReport(FormatString("CFrondelRT::LoadTree - file '%s' is too large [%lld bytes]", path,
                                size));
            return false;
        }
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
        // A short read is refused before anything is parsed.
        if (got < bytes.size()) {
            QorTreeReport(FormatString("CFrondelRT::LoadTree - only read %d of %d from %s [%s]",
                                static_cast<int>(got), static_cast<int>(size), path,
                                std::strerror(errno)));
            return false;
        }
        // Parse errors throw and are reported by the catch below with their message; CFileCloser
        // then closes the file.
        tree.Parse(bytes.data(), bytes.size(), std::string(path), true, seed);
        // Closed by hand so that a failed close can be reported; the load still returns true.
        if (std::fclose(file.Release()) != 0)
            QorTreeReport(FormatString("CFrondelRT::LoadTree - failed to close file '%s' [%s]", path,
                                std::strerror(errno)));
        return true;
    } catch (const std::exception& e) {
        QorTreeReport(FormatString("CFrondelRT::LoadTree - general load failure for '%s' [%s]", path,
                            e.what()));
    } catch (...) {
        QorTreeReport(FormatString("CFrondelRT::LoadTree - unknown system exception loading '%s' [%s]",
                            path, std::strerror(errno)));
    }
    return false;
}

void CFrondelRT::OverrideTreeSize(float size, float variance)
{
    QOR_RT_GRAPHICS_GUARD("OverrideTreeSize", [&] { QorTreeOf(m_pData).OverrideSize(size, variance); });
}

void CFrondelRT::SetTreePos(float x, float y, float z)
{
    QOR_RT_GRAPHICS_GUARD("SetTreePos", [&] {
        const float position[3] = {x, y, z};
        QorTreeOf(m_pData).SetPosition(position);
    });
}

void CFrondelRT::SetBranchWindLevel(int level)
{
    // Unlike the guarded calls, this one checks for the data and the tree directly and does
    // nothing without them.
    if (m_pData && m_pData->tree)
        m_pData->tree->SetBranchWindLevel(level);
}

void CFrondelRT::SetMarkerCheck(int on)
{
    CFdlReader::SetMarkerCheck(on != 0);
}

const char* CFrondelRT::QueryBranchTextureFilename()
{
    const char* name = nullptr;
    // name stays null unless the call below runs through.
    QOR_RT_GRAPHICS_GUARD("QueryBranchTextureFilename",
                 [&] { name = QorTreeOf(m_pData).BranchTextureName().c_str(); });
    return name;
}

int CFrondelRT::QueryLeafTextureCount()
{
    // -1 is returned unless the call below runs through.
    int count = -1;
    QOR_RT_GRAPHICS_GUARD("QueryLeafTextureCount", [&] {
        count = static_cast<int>(QorTreeOf(m_pData).LeafSet().textures.size());
    });
    return count;
}

const char* CFrondelRT::QueryLeafTextureFilenames(int index)
{
    const char* name = nullptr;
    QOR_RT_GRAPHICS_GUARD("QueryLeafTextureFilenames", [&] {
        const std::vector<SLeafTexture>& textures = QorTreeOf(m_pData).LeafSet().textures;
        // An index out of range throws inside the guarded call, so the caller gets null.
        if (index < 0 || static_cast<size_t>(index) >= textures.size())
            throw QorBadArgumentError(FormatString("no leaf texture %d", index));
        name = textures[static_cast<size_t>(index)].fileName.c_str();
    });
    return name;
}

void CFrondelRT::GetOrthoBoundingBox(float& minX, float& minY, float& minZ, float& maxX,
                                     float& maxY, float& maxZ)
{
    QOR_RT_GRAPHICS_GUARD("GetOrthoBoundingBox", [&] {
        const CRegion bounds = QorTreeOf(m_pData).GetBounds();
        minX = bounds.m_vMin.x;
        minY = bounds.m_vMin.y;
        minZ = bounds.m_vMin.z;
        maxX = bounds.m_vMax.x;
        maxY = bounds.m_vMax.y;
        maxZ = bounds.m_vMax.z;
    });
}

void CFrondelRT::SetLight(int index, const SLightParams& light)
{
    // Lights go into the process-wide table, so every object bakes with the same lights.
    if (IsLightSlot(index))
        g_lights[index] = light;
}

void CFrondelRT::EnableLight(int index)
{
    if (IsLightSlot(index))
        g_lightEnabled[index] = true;
}

void CFrondelRT::SetBranchMaterial(const SMaterialParams& material)
{
    // The material, unlike the lights, belongs to this object.
    if (m_pData)
        m_pData->material = material;
}

void CFrondelRT::SetBranchLightingMethod(int method)
{
    if (m_pData)
        m_pData->branchLightingMethod = method;
}

void CFrondelRT::SetLeafLightingMethod(int method)
{
    // The graphics set-up hands it on to the tree.
    if (m_pData)
        m_pData->leafLightingMethod = method;
}

void CFrondelRT::ComputeLeafLighting(float x, float y, float z, float ambient)
{
    QOR_RT_GRAPHICS_GUARD("ComputeLeafLighting",
                 [&] { QorTreeOf(m_pData).ComputeLeafLighting(x, y, z, ambient); });
}

void CFrondelRT::ComputeManualLighting()
{
    QOR_RT_GRAPHICS_GUARD("ComputeManualLighting", [&] {
        float* vertices = nullptr;
        int floatCount = 0;
        QorTreeOf(m_pData).GetBranchVertices(vertices, floatCount);
        // After the graphics set-up the vertices are gone; nothing to bake.
        if (!vertices || floatCount <= 0)
            return;
        // Set only for the length of the bake.
        m_pData->branchVertices = vertices;
        QorBakeBranchLighting(vertices, floatCount, g_lights, g_lightEnabled, m_pData->material);
        m_pData->branchVertices = nullptr;
    });
    // Cleared again outside the guard, so the pointer is not left set when the bake throws and the
    // guarded call stops early.
    if (m_pData)
        m_pData->branchVertices = nullptr;
}

void CFrondelRT::SetWindDirection(float x, float y, float z)
{
    g_windDirection[0] = x;
    g_windDirection[1] = y;
    g_windDirection[2] = z;
}

void CFrondelRT::SetWindStrength(float strength)
{
    // Only stored here; AdvanceWind hands it to the tree.
    g_windStrength = strength;
}

void CFrondelRT::SetWindMode(int mode)
{
    // Only stored here; AdvanceWind reads it to switch the tree's wind on or off.
    g_windMode = mode;
}

void CFrondelRT::SetWindMatrices(const std::vector<SWindMatrix>& matrices)
{
    QOR_RT_GRAPHICS_GUARD("SetWindMatrices", [&] {
        // A caller passing back the reference from GetWindMatrices would otherwise assign the
        // vector to itself.
        if (&matrices != &g_windMatrices)
            g_windMatrices = matrices;
    });
}

void CFrondelRT::AdvanceWind()
{
    QOR_RT_GRAPHICS_GUARD("AdvanceWind", [&] {
        CQorTree& tree = QorTreeOf(m_pData);
        // Wind runs in modes 1 and 3 and any other mode turns it off; the current direction and
        // strength are passed on either way.
        tree.SetWindEnabled(g_windMode == 1 || g_windMode == 3);
        tree.SetWind(g_windDirection, g_windStrength);
    });
}

float CFrondelRT::GetTime()
{
    float time = -1.0f;
    QOR_RT_GRAPHICS_GUARD("GetTime", [&] { time = QorTreeOf(m_pData).GetTime(); });
    return time;
}

void CFrondelRT::SetTime(float time)
{
    QOR_RT_GRAPHICS_GUARD("SetTime", [&] { QorTreeOf(m_pData).SetTime(time); });
}

void CFrondelRT::SetCameraPos(float x, float y, float z, float dirX, float dirY, float dirZ)
{
    QOR_RT_GRAPHICS_GUARD("SetCameraPos", [&] {
        // The position is also kept for GetCameraPos; the direction is only passed on.
        g_cameraPosition[0] = x;
        g_cameraPosition[1] = y;
        g_cameraPosition[2] = z;
        const float direction[3] = {dirX, dirY, dirZ};
        CQorTransparent::SetCamera(g_cameraPosition, direction);
    });
}

void CFrondelRT::ComputeLod()
{
    QOR_RT_GRAPHICS_GUARD("ComputeLod", [&] { QorTreeOf(m_pData).ComputeLod(); });
}

void CFrondelRT::SetLodLimits(float nearDistance, float farDistance)
{
    QOR_RT_GRAPHICS_GUARD("SetLodLimits",
                          [&] { QorTreeOf(m_pData).SetLodLimits(nearDistance, farDistance); });
}

void CFrondelRT::SetLodMethod(int method)
{
    QOR_RT_GRAPHICS_GUARD("SetLodMethod", [&] {
        CQorTree& tree = QorTreeOf(m_pData);
        m_pData->lodMethod = method;
        // Method 0 turns level of detail off; any other value turns it on, and the value is stored
        // either way.
        tree.SetLodEnabled(method != 0);
    });
}

void CFrondelRT::SetLodLevel(float fraction)
{
    QOR_RT_GRAPHICS_GUARD("SetLodLevel", [&] { QorTreeOf(m_pData).SetLodFraction(fraction); });
}

void CFrondelRT::SetLeafLodTransition(int transition)
{
    if (m_pData)
        m_pData->leafLodTransition = transition;
}

void CFrondelRT::SetAlphaTestValue(float value)
{
    if (m_pData)
        m_pData->alphaTestValue = value;
}

void CFrondelRT::GetTriangleCounts(int& branchTriangles, int& leafTriangles)
{
    // Both counts are zero when the object has no data.
    branchTriangles = m_pData ? m_pData->branchTriangles : 0;
    leafTriangles = m_pData ? m_pData->leafTriangles : 0;
}

const std::vector<SWindMatrix>& CFrondelRT::GetWindMatrices()
{
    return g_windMatrices;
}

void CFrondelRT::GetCameraPos(float position[3])
{
    for (int i = 0; i < 3; ++i)
        position[i] = g_cameraPosition[i];
}

void CFrondelRT::GetWind(float direction[3], float& strength, int& mode)
{
    for (int i = 0; i < 3; ++i)
        direction[i] = g_windDirection[i];
    strength = g_windStrength;
    mode = g_windMode;
}

const SLightParams& CFrondelRT::GetLight(int index)
{
    // A zeroed record, returned for indices outside the table.
    static const SLightParams none{};
    return IsLightSlot(index) ? g_lights[index] : none;
}

bool CFrondelRT::IsLightEnabled(int index)
{
    // Indices out of range report the light as disabled.
    return IsLightSlot(index) && g_lightEnabled[index];
}
