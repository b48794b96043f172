// Combiner texts of the shadow passes, exactly as the lists compile them.
#include "ShadowCombinerTexts.h"

#include "QorGlobals_v3.0.h"

namespace {

// The array is sized by kLists, so more than 14 texts fail to compile. Each text has one "%s"
// right after the "!!RC1.0" header, where the const0 declaration goes, and each declares its own
// const1. In most lists the first stage sums a texture term with const0, and the primary colour
// then multiplies that sum, so a larger const0 raises how dark the result can get. Lists 10 to 13
// also mix tex1 and tex2 by const1.a, as tex1 x a + tex2 x (1 - a). List 9 alone writes no fog
// blend.
const char* const kTexts[CShadowCombinerTexts::kLists] = {
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 0.000000);{  rgb {    discard = tex0 * tex3;\t discard = const0;\t spare0 = sum( );  }}{  rgb {    spare1 = spare0 * col0;  }}final_product = tex1 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {    discard = tex3;    discard = const0;    spare0 = sum();  }}{  rgb {   spare1 = spare0 * col0;  }}final_product = tex0 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {    discard = tex3;    discard = const0;    spare0 = sum();  }}{  rgb {   spare1 = spare0 * col0;  }}final_product = tex0 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 0.000000);{  rgb {    discard = tex0;\t discard = const0;\t spare0 = sum( );  }}{  rgb {    spare1 = spare0 * col0;  }}final_product = tex1 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.100000, 0.100000, 0.100000, 1.000000);{  rgb {    discard = tex0;\t discard = tex2 * tex3;\t spare0 = sum( );  }}{  rgb {    spare1 = spare0 * col0;  }}final_product = tex1 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {   discard = tex3 * tex2;   discard = const0;\tspare0 = sum();  }}{  rgb {\tspare1 = spare0 * col0;  }}final_product = tex0 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {    discard = tex2 * tex3;    discard = const0;    spare0 = sum();  }}{  rgb {\tspare1 = spare0 * col0;  }}final_product = tex0 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {   discard = tex3 * col1;   discard = const0;\tspare0 = sum();  }}{  rgb {\tspare1 = spare0 * col0;  }}final_product = tex0 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {    discard = tex3 * tex2;    discard = const0;    spare0 = sum();  }}{  rgb {\tspare1 = spare0 * col0;  }}final_product = tex0 * spare1;out.rgb = lerp(fog.a, final_product, fog);out.a = tex0.a;",
    "!!RC1.0%sconst1 = (0.000000, 0.000000, 0.000000, 1.000000);{  rgb {\tspare1 = tex0 * col0;  }}out.rgb = tex0;out.a = spare1;",
    "!!RC1.0%sconst1 = (0.500000, 0.500000, 0.500000, 0.5500000);{  rgb {    discard = tex1 * const1.a;\t discard = tex2 * unsigned_invert(const1.a);\t spare1 = sum();  }}{  rgb {    discard = tex0 * tex3;\t discard = const0;\t spare0 = sum( );  }}{  rgb {    col1 = spare0 * spare1;  }}final_product = col0 * col1;out.rgb = lerp(fog.a, final_product, fog);out.a = col0.a;",
    "!!RC1.0%sconst1 = (0.500000, 0.500000, 0.500000, 0.5500000);{  rgb {    discard = tex1 * const1.a;\t discard = tex2 * unsigned_invert(const1.a);\t spare1 = sum();  }}{  rgb {    discard = tex0;\t discard = const0;\t spare0 = sum( );  }}{  rgb {    col1 = spare0 * spare1;  }}final_product = col0 * col1;out.rgb = lerp(fog.a, final_product, fog);out.a = col0.a;",
    "!!RC1.0%sconst1 = (0.500000, 0.500000, 0.500000, 0.5500000);{  rgb {    discard = tex1 * const1.a;\t discard = tex2 * unsigned_invert(const1.a);\t spare1 = sum();  }}{  rgb {    discard = tex3;\t discard = const0;\t spare0 = sum( );  }}{  rgb {    col1 = spare0 * spare1;  }}final_product = col0 * col1;out.rgb = lerp(fog.a, final_product, fog);out.a = col0.a;",
    "!!RC1.0%sconst1 = (1.000000, 1.000000, 1.000000, 0.5500000);{  rgb {    discard = tex0 ;    discard = const0;    spare0 = sum();  }}{  rgb {    discard = tex1 * const1.a;\t discard = tex2 * unsigned_invert(const1.a);\t spare1 = sum();  }}{  rgb {    col1 = spare0 * spare1;  }}final_product = col1 * col0;out.rgb = lerp(fog.a, final_product, fog);out.a = col0.a;",
};

} // namespace

// Text(-1) and Text(14) give null.
const char* CShadowCombinerTexts::Text(int list)
{
    return list >= 0 && list < kLists ? kTexts[list] : nullptr;
}

float CShadowCombinerTexts::Const0(int list, float darkness)
{
    // Lists 9 and below take the darkness, negative indices included. Lists 10 and 11 take 0.5,
    // and any list above 11, such as 20, takes 0.3.
    return list <= 9 ? darkness : list <= 11 ? 0.5f : 0.3f;
}

std::string CShadowCombinerTexts::Compose(int list, float const0)
{
    // An index outside 0..13 gives a null text, so the result is an empty string.
    return ComposeText(Text(list), const0);
}

std::string CShadowCombinerTexts::ComposeText(const char* text, float const0)
{
    if (text == nullptr)
        return std::string();
    // const0 0.4 gives "const0 = (0.4, 0.4, 0.4, 1.0);". %g prints 0.5 as "0.5" and 1 as "1".
    const std::string declaration =
        FormatString("const0 = (%g, %g, %g, 1.0);", double(const0), double(const0), double(const0));
    std::string composed(text);
    // Only the first "%s" is replaced. A text without one comes back unchanged and declares no
    // const0.
    const size_t at = composed.find("%s");
    if (at != std::string::npos)
        composed.replace(at, 2, declaration);
    return composed;
}
