// The texture description's fields and its one-line text form.
#include "QorTextureInfo.h"

#include "QorParser.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

struct SQorTextureInfoData {
    std::string m_sFileName;
    unsigned int m_nTexture = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDepth = 0;
    unsigned int m_nOptFlags = 0;
};

CQorTextureInfo::CQorTextureInfo() : m_pData(new SQorTextureInfoData) {}

CQorTextureInfo::CQorTextureInfo(const CQorTextureInfo& other) : m_pData(new SQorTextureInfoData(*other.m_pData)) {}

CQorTextureInfo& CQorTextureInfo::operator=(const CQorTextureInfo& other)
{
    *m_pData = *other.m_pData;
    return *this;
}

CQorTextureInfo::~CQorTextureInfo() = default;

void CQorTextureInfo::SetFilename(std::string fileName) { m_pData->m_sFileName = std::move(fileName); }
std::string CQorTextureInfo::GetFilename() const { return m_pData->m_sFileName; }
void CQorTextureInfo::SetTexture(unsigned int texture) { m_pData->m_nTexture = texture; }
unsigned int CQorTextureInfo::GetTexture() const { return m_pData->m_nTexture; }
void CQorTextureInfo::SetWidth(int width) { m_pData->m_nWidth = width; }
int CQorTextureInfo::GetWidth() const { return m_pData->m_nWidth; }
void CQorTextureInfo::SetHeight(int height) { m_pData->m_nHeight = height; }
int CQorTextureInfo::GetHeight() const { return m_pData->m_nHeight; }
void CQorTextureInfo::SetDepth(int depth) { m_pData->m_nDepth = depth; }
int CQorTextureInfo::GetDepth() const { return m_pData->m_nDepth; }
void CQorTextureInfo::SetOptFlags(unsigned int flags) { m_pData->m_nOptFlags = flags; }
unsigned int CQorTextureInfo::GetOptFlags() const { return m_pData->m_nOptFlags; }

float CQorTextureInfo::GetAspectRatio() const
{
    if (m_pData->m_nHeight == 0)
        return 1.0f;
    return static_cast<float>(m_pData->m_nWidth) / static_cast<float>(m_pData->m_nHeight);
}

std::string CQorTextureInfo::Save() const
{
    // Built by concatenation: a formatter with a fixed buffer would cut a long
    // name and its closing quote, and the line would no longer load.
    uint32_t bits = m_pData->m_nOptFlags;
    int64_t signedFlags = bits > INT32_MAX ? static_cast<int64_t>(bits) - (int64_t(1) << 32) : bits;
    return "\"" + m_pData->m_sFileName + "\" " + std::to_string(signedFlags) + " ";
}

void CQorTextureInfo::Load(std::string text)
{
    CQorParser parser;
    parser.OpenBuffer(text);
    m_pData->m_sFileName = parser.GetTokenBuffer();
    parser.Match(CQorScanner::StringSym);

    // The leading decimal integer as atoi reads it, without its overflow.
    const std::string& number = parser.GetTokenBuffer();
    errno = 0;
    long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > static_cast<long long>(UINT32_MAX))
        parser.SetParseError("Option flags [%.40s] do not fit in 32 bits\n", number.c_str());
    m_pData->m_nOptFlags = static_cast<uint32_t>(value);
    // Only a non-number fails here; what follows the number is never scanned.
    if (parser.GetCurrentToken() != CQorScanner::Literal)
        parser.Match(CQorScanner::Literal);
}
