// Forest file reading, line by line, with every field checked.
#include "ForestFileReader.h"

#include <OpenFileSize.h>
#include <QorCLocale.h>
#include <QorWin32.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Newline is not listed because ReadRecord splits lines at it. A NUL byte is not blank, so it
// stays inside a field and that field's parse fails.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A number must fill its whole field; a NUL byte read from the file is not its end.
bool ParseSeed(const std::string& text, int& value)
{
    // strtol sets errno only on failure, so errno is cleared first; a stale ERANGE would otherwise
    // refuse a good seed.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The end pointer must reach the string's full size. "12x" stops at 'x', and a field holding a
    // NUL stops before it, so both are refused.
    if (end == text.c_str() || end != text.c_str() + text.size() || errno == ERANGE || parsed < INT_MIN ||
        parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseFloat(const std::string& text, float& value)
{
    errno = 0;
    char* end = nullptr;
    const float parsed = QorStrtofC(text.c_str(), &end);
    // Non-finite results, from "inf", "nan" or overflow, are refused.
    if (end == text.c_str() || end != text.c_str() + text.size() || !std::isfinite(parsed))
        return false;
    // Underflow to a tiny or zero value is a number; overflow gave infinity above.
    value = parsed;
    return true;
}

} // namespace

CForestFileReader::~CForestFileReader()
{
    Close();
}

bool CForestFileReader::Open(const std::string& path)
{
    // Reopening closes any earlier file first and restarts the line count and the error text.
    Close();
    m_nLine = 0;
    m_sError.clear();
    m_pFile = std::fopen(QorResolvePath(path).c_str(), "r");
    if (m_pFile == nullptr)
        return false;
    // Only the bytes the file holds now are read: an endless input (a
    // device, which has no size) reads as empty instead of never ending.
    m_nSize = DemoOpenFileSize(m_pFile);
    m_nRead = 0;
    return true;
}

void CForestFileReader::Close()
{
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

bool CForestFileReader::ParseLine(const std::string& line, SForestRecord& record, std::string& error)
{
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    // A line of only blanks succeeds and leaves the record as it was.
    if (fields.empty())
        return true;
    if (fields.size() > 7) {
        error = "more than seven fields";
        return false;
    }
    if (fields[0].size() > kMaxNameLength) {
        error = "tree name longer than 255 characters";
        return false;
    }
    // Check every field before changing the record, so a bad line changes nothing.
    SForestRecord next = record;
    next.m_sName = fields[0];
    // The position resets to 0 for each record, while seed, size and variance keep their earlier
    // values when their fields are absent.
    next.m_fX = next.m_fY = next.m_fZ = 0.0f;
    if (fields.size() > 1 && !ParseSeed(fields[1], next.m_nSeed)) {
        error = "seed is not a whole number in range: " + fields[1];
        return false;
    }
    // Field f, counted from 0 and starting at 2, goes to floats[f - 2]; the limit of seven fields
    // keeps this within the five slots. Error messages count fields from 1, so the size field is
    // "field 3".
    float* floats[5] = {&next.m_fSize, &next.m_fVariance, &next.m_fX, &next.m_fY, &next.m_fZ};
    for (size_t f = 2; f < fields.size(); ++f) {
        if (!ParseFloat(fields[f], *floats[f - 2])) {
            error = "field " + std::to_string(f + 1) + " is not a finite number: " + fields[f];
            return false;
        }
    }
    record = next;
    return true;
}

CForestFileReader::EResult CForestFileReader::ReadRecord(SForestRecord& record)
{
    if (m_pFile == nullptr)
        return EndOfFile;
    for (;;) {
        std::string line;
        bool tooLong = false;
        int c = 0;
        bool any = false;
        // Bytes are counted against the size taken at Open. Characters past 4096 are read but not
        // kept, so the next call starts at the next line.
        while (m_nRead < m_nSize && (c = std::fgetc(m_pFile)) != EOF) {
            ++m_nRead;
            any = true;
            if (c == '\n')
                break;
            if (line.size() < kMaxLineLength)
                line += static_cast<char>(c);
            else
                tooLong = true;
        }
        // An input error still counts its line, so GetLine names where the error happened.
        if (std::ferror(m_pFile)) {
            ++m_nLine;
            m_sError = "input error";
            return ReadError;
        }
        // Nothing read means end of file. A last line with no newline still sets any, so it is
        // returned.
        if (!any)
            return EndOfFile;
        ++m_nLine;
        if (tooLong) {
            m_sError = "line longer than 4096 characters";
            return ReadError;
        }
        // Blank lines are skipped but still counted, which keeps GetLine equal to the file's line
        // number.
        bool blank = true;
        for (char ch : line)
            if (!IsBlank(ch))
                blank = false;
        if (blank)
            continue;
        std::string error;
        if (!ParseLine(line, record, error)) {
            m_sError = error;
            return ReadError;
        }
        return Record;
    }
}

// Scanning from the end, "trees/oak.fdk" gives "trees/oak", "a.b/c" meets '/' first and stays
// whole, and ".fdk" gives the empty string.
std::string StripExtension(const std::string& name)
{
    for (size_t i = name.size(); i > 0; --i) {
        const char c = name[i - 1];
        if (c == '/')
            return name;
        if (c == '.')
            return name.substr(0, i - 1);
    }
    return name;
}
