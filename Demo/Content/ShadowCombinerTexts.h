// The fourteen register-combiner texts of the shadow maps ("!!RC1.0" with a
// "%s" where the const0 declaration goes), the const0 each list is compiled
// with, and the text made from both for nvparse.
#ifndef QOR_SHADOW_COMBINER_TEXTS_H
#define QOR_SHADOW_COMBINER_TEXTS_H

#include <string>

class CShadowCombinerTexts {
public:
    static constexpr int kLists = 14;

    // The text of list 0..13; null for another index.
    static const char* Text(int list);
    // Lists 0 to 9 take the season's shadow darkness; the water lists 10 and
    // 11 take 0.5, lists 12 and 13 take 0.3.
    static float Const0(int list, float darkness);
    // The text with "const0 = (%g, %g, %g, 1.0);" in place of its "%s",
    // numbers with a decimal point whatever the host's locale.
    static std::string Compose(int list, float const0);
    // The same for any text; empty for a null one.
    static std::string ComposeText(const char* text, float const0);
};

#endif
