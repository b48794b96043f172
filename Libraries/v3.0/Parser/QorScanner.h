// Tokenizer of the parser library: turns a read-only mapped file or a string
// into client keywords, operators, identifiers, numbers and strings, counts
// lines, and builds error texts that point at where scanning stopped.
#ifndef QOR_SCANNER_H
#define QOR_SCANNER_H

#include "QorGlobals_v3.0.h"

#include <memory>
#include <string>

struct SQorScannerData;

class CQorScanner {
public:
    // Built-in token ids; client keywords use 0 .. count - 1.
    enum ETokenType {
        ColonEquals = 10000,
        Comma,
        Colon,
        LessThan,
        GreaterThan,
        LCurly,
        RCurly,
        DivideOp,
        AssignOp,
        Id,
        LBrace,
        LParen,
        MinusOp,
        MultOp,
        NotSym,
        AddOp,
        RBrace,
        RParen,
        SemiColon,
        TildaSym,
        Accent,
        AtSym,
        Pound,
        Dollar,
        Percent,
        CaretSym,
        Ampersand,
        VerticalBar,
        Backslash,
        SingleQuoteSym,
        Period,
        Question,
        UnassignedToken,
        StringSym,
        Quote,
        PlusPlus,
        PlusEquals,
        MinusMinus,
        MinusEqualsOp,
        EqualsEquals,
        ColonColon,
        LessThanOrEqualTo,
        GreaterThanOrEqualTo,
        C_And,
        C_Or,
        CharString,
        NotEqual,
        ArrowRight,
        ArrowLeft,
        Literal,
        EofSym
    };

    // count < 0: the list ends at its first empty string. More than 1000
    // keywords (in either form) throw QorSystemError.
    CQorScanner(std::string* keywords, int count);
    // The copy gets the keywords and options but no open input.
    CQorScanner(const CQorScanner& other);
    CQorScanner& operator=(const CQorScanner& other);
    virtual ~CQorScanner();

    // False, with errno set and nothing changed, when the file cannot be
    // opened, mapped or addressed.
    bool OpenFile(std::string fileName);
    void OpenBuffer(std::string& text);
    void Close();

    void Match(int token);
    void Match();
    bool TryMatch(int token);

    const int& GetCurrentToken() const;
    const std::string& GetTokenBuffer() const;
    const std::string& GetLastTokenBuffer() const;
    // -1 asks for the current token.
    std::string GetTokenDesc(int token) const;

    // The current Literal's value; the token is not consumed.
    bool GetValue(int& value) const;
    bool GetValue(double& value) const;
    bool GetValue(float& value) const;

    const int& GetLineNumber() const;
    std::string GetFilename() const;

    void SetAcceptStrings(bool accept);
    void SetCStyleComments(bool cStyle);

protected:
    std::string GetErrorString(std::string message) const;
    const int& GetNumCommentSections() const;

private:
    std::unique_ptr<SQorScannerData> m_pData;
};

#endif
