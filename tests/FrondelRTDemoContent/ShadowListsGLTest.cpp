// The fourteen shadow combiner lists compile through nvparse inside display
// lists without an "NVPARSE" error, for every season's darkness.
#include "ShadowCombinerTexts.h"

#include "NvParse.h"
#include "QorOpenGLExtensions.h"
#include "TestGLContext.h"

#include <gtest/gtest.h>

namespace {

TEST(ShadowListsGLTest, EveryListCompilesWithoutErrors)
{
    // Nothing is read from pixels, so a 16 x 16 context is enough; only enable state and the error
    // flag are checked.
    CTestGLContext ctx(16, 16);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    QorULoadAllExt(false);
    ASSERT_TRUE(QorUCheckExtension("GL_NV_register_combiners"));
    // Each darkness is put into every list's const0 through Const0, so all fourteen texts are
    // parsed three times with different constants.
    for (float darkness : {0.25f, 0.6f, 0.3f}) {
        for (int list = 0; list < CShadowCombinerTexts::kLists; ++list) {
            const GLuint name = glGenLists(1);
            glNewList(name, GL_COMPILE);
            nvparse(CShadowCombinerTexts::Compose(list, CShadowCombinerTexts::Const0(list, darkness)).c_str());
            glEnable(GL_REGISTER_COMBINERS_NV);
            glEndList();
            // nvparse_errors yields a null-terminated array of messages; the loop stops at a null
            // array or at its null end, and fails once per message.
            for (const char* const* error = nvparse_errors(); error != nullptr && *error != nullptr; ++error)
                ADD_FAILURE() << "NVPARSE: " << *error << " (list " << list << ")";
            // The enable was compiled into the list, so it shows only once the list is called;
            // disabling it afterwards lets each round start with combiners off.
            glCallList(name);
            EXPECT_TRUE(glIsEnabled(GL_REGISTER_COMBINERS_NV)) << list;
            glDisable(GL_REGISTER_COMBINERS_NV);
            glDeleteLists(name, 1);
            // One error check after compile, call and delete catches an error raised by any of
            // them.
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << list;
        }
    }
}

} // namespace
