// Fuzz target of the forest file reader: any bytes read as a forest file and
// line by line. A refused line changes nothing; an accepted line holds only
// number text in its number fields; the file and the lines agree.
#include "ForestFileReader.h"
#include "FuzzQuiet.h"
#include "FuzzScratch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool SameRecord(const SForestRecord& a, const SForestRecord& b)
{
    // Bit for bit, so a changed NaN would show too.
    return a.m_sName == b.m_sName && a.m_nSeed == b.m_nSeed &&
           std::memcmp(&a.m_fSize, &b.m_fSize, sizeof(float) * 5) == 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : line + ' ') {
        if (!IsBlank(c)) {
            field += c;
        } else if (!field.empty()) {
            fields.push_back(field);
            field.clear();
        }
    }
    return fields;
}

// What strtol and strtof can read whole: digits, signs, points, exponents
// and hexadecimal digits; no other byte belongs to a number.
bool IsNumberText(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEFxXpP+-.") == std::string::npos;
}

void CheckAccepted(const std::string& line, const SForestRecord& record)
{
    const std::vector<std::string> fields = Fields(line);
    if (fields.empty())
        return;
    QOR_FUZZ_CHECK(record.m_sName == fields[0]);
    QOR_FUZZ_CHECK(fields.size() <= 7 && fields[0].size() <= CForestFileReader::kMaxNameLength);
    for (size_t f = 1; f < fields.size(); ++f)
        QOR_FUZZ_CHECK(IsNumberText(fields[f]));
    for (float v : {record.m_fSize, record.m_fVariance, record.m_fX, record.m_fY, record.m_fZ})
        QOR_FUZZ_CHECK(std::isfinite(v));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The lines on their own: a record carried from line to line, as the reader does.
    std::vector<SForestRecord> expected;
    bool expectError = false;
    SForestRecord carried;
    size_t start = 0;
    while (start < text.size() && !expectError) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > CForestFileReader::kMaxLineLength) {
            expectError = true;
            break;
        }
        if (Fields(line).empty())
            continue;
        const SForestRecord before = carried;
        std::string error;
        if (CForestFileReader::ParseLine(line, carried, error)) {
            CheckAccepted(line, carried);
            expected.push_back(carried);
        } else {
            QOR_FUZZ_CHECK(SameRecord(before, carried));
            QOR_FUZZ_CHECK(!error.empty());
            expectError = true;
        }
    }

    // The same bytes as a file give the same records and stop at the same place.
    const std::string path = QorFuzzWriteInput("forest.fdk", data, size);
    CForestFileReader reader;
    if (path.empty() || !reader.Open(path))
        return 0;
    SForestRecord record;
    size_t count = 0;
    for (;;) {
        const CForestFileReader::EResult result = reader.ReadRecord(record);
        if (result == CForestFileReader::EndOfFile) {
            QOR_FUZZ_CHECK(!expectError && count == expected.size());
            break;
        }
        if (result == CForestFileReader::ReadError) {
            QOR_FUZZ_CHECK(expectError && count == expected.size() && !reader.GetErrorText().empty());
            break;
        }
        QOR_FUZZ_CHECK(count < expected.size() && SameRecord(record, expected[count]));
        ++count;
    }
    return 0;
}
