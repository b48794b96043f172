// Number conversions of Gm3 token texts: the C library's integer and float
// readings, made safe (out-of-range integers clamp instead of overflowing)
// and independent of the process's numeric locale.
#ifndef QOR_GM3I_TOKENS_H
#define QOR_GM3I_TOKENS_H

#include <string>

class CQorParser;

int Gm3TokenInt(const std::string& text);
float Gm3TokenFloat(const std::string& text);

// The current token's value, then the token is matched as a number.
int Gm3ParseInt(CQorParser& parser);
float Gm3ParseFloat(CQorParser& parser);
// The current token's text as a float, whatever kind of token it is; the
// token is consumed. End of input is not consumed but fails the match.
float Gm3ParseAnyFloat(CQorParser& parser);
// True, with the token consumed, when the current token is token.
bool Gm3Accept(CQorParser& parser, int token);

#endif
