// Base of the recursive-descent readers: a scanner with a driver that opens an
// input, runs the grammar and always closes it again, a formatted parse error
// with file, line and caret, and readers for single values, lists and vectors.
#ifndef QOR_PARSER_H
#define QOR_PARSER_H

#include "QorScanner.h"

#include <memory>
#include <string>
#include <vector>

class CVec;
class CVec3;
class CTransform;

class CQorParser : public CQorScanner {
public:
    CQorParser();
    // count < 0: the list ends at its first empty string.
    CQorParser(std::string* keywords, int count);
    CQorParser(const CQorParser& other);
    CQorParser& operator=(const CQorParser& other);
    ~CQorParser() override;

    void ParseFile(std::string fileName);
    void ParseBuffer(std::string& text);

    // Stores the error text (header, line, caret, message), closes the input,
    // calls OnParseError and throws QorFileError. Messages are cut at 511
    // characters.
    [[noreturn]] void SetParseError(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    const std::string& GetParseError() const;

    void ParseString(std::string& value);
    void ParseInteger(int& value);
    void ParseFloat(float& value);
    void ParseDouble(double& value);
    void ParseBool(bool& value);
    // Append n values (nothing for n <= 0).
    void ParseStrings(std::vector<std::string>& values, int n);
    void ParseInts(std::vector<int>& values, int n);
    void ParseFloats(std::vector<float>& values, int n);
    // '(' two to five numbers ')'.
    void ParseVec(CVec& value);
    void ParseVec3(CVec3& value);
    // '[' sixteen numbers ']' in storage order.
    void ParseTransform(CTransform& value);

protected:
    virtual void OnParseError();
    // The grammar; this one prints the token stream to standard output.
    virtual void OnParse();

private:
    void RunGrammar();

    std::unique_ptr<std::string> m_pParseError;
};

#endif
