// Number conversions of Gm3 token texts.
#include "Gm3iTokens.h"

#include "QorCLocale.h"
#include "QorNumberText.h"
#include "QorParser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int Gm3TokenInt(const std::string& text)
{
    // Like atoi: leading digits count, anything else gives 0.
    long long value = 0;
    // When the first reader rejects the text, strtoll saturates at the long long range and the
    // checks below clamp to int: "3000000000" gives INT_MAX.
    if (!QorReadInteger(text.data(), text.data() + text.size(), value))
        value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float Gm3TokenFloat(const std::string& text)
{
    double value = 0.0;
    // The second reading uses the C locale's decimal point, so "1.5" reads as 1.5 even where the
    // process uses a comma.
    if (!QorReadDouble(text.data(), text.data() + text.size(), value))
        value = QorStrtodC(text.c_str(), nullptr);
    return static_cast<float>(value);
}

int Gm3ParseInt(CQorParser& parser)
{
    // The value is taken before the match, since matching replaces the token buffer.
    int value = Gm3TokenInt(parser.GetTokenBuffer());
    parser.Match(CQorScanner::Literal);
    return value;
}

float Gm3ParseFloat(CQorParser& parser)
{
    float value = Gm3TokenFloat(parser.GetTokenBuffer());
    parser.Match(CQorScanner::Literal);
    return value;
}

float Gm3ParseAnyFloat(CQorParser& parser)
{
    float value = Gm3TokenFloat(parser.GetTokenBuffer());
    int token = parser.GetCurrentToken();
    // Consuming end of input would let a truncated file pass as complete.
    parser.Match(token == CQorScanner::EofSym ? CQorScanner::Literal : token);
    return value;
}

bool Gm3Accept(CQorParser& parser, int token)
{
    // On a mismatch the token stays current, so the next optional keyword test can look at it.
    if (parser.GetCurrentToken() != token)
        return false;
    parser.Match(token);
    return true;
}
