// CObject and the runtime classes of the MFC subset: class names, kind tests,
// dynamic creation, and the debugging macros our code uses.
#ifndef QOR_MFC_OBJECT_H
#define QOR_MFC_OBJECT_H

#include "QorWinDialogs.h"

#include <cassert>
#include <cstdio>

#ifndef PASCAL
#define PASCAL
#endif
#define AFXAPI
#define AFX_CDECL
#define AFX_EXT_CLASS
#define AFX_DATA
#define AFX_DATADEF
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_API_EXPORT
// Expands to nothing, so no module state is switched.
#define AFX_MANAGE_STATE(state)
#define AFX_EXT_API
#define CALLBACK
#define WINAPI
#define afx_msg
// DEBUG_NEW is plain new, so allocations carry no file or line.
#define DEBUG_NEW new
#define THIS_FILE __FILE__

#ifndef ASSERT
// Built on assert, so the check disappears under NDEBUG.
#define ASSERT(expression) assert(expression)
#endif
// The expression runs for its side effects in every build, but its result is never checked.
#define VERIFY(expression) static_cast<void>(expression)
// AssertValid is not called; the object is only named.
#define ASSERT_VALID(object) static_cast<void>(object)
#define ASSERT_KINDOF(className, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(className)))
// The TRACE macros discard their arguments unevaluated, so nothing is ever printed.
#define TRACE(...) static_cast<void>(0)
#define TRACE0(text) static_cast<void>(0)
#define TRACE1(text, a) static_cast<void>(0)
#define TRACE2(text, a, b) static_cast<void>(0)
#define UNUSED_ALWAYS(x) static_cast<void>(x)
#define UNUSED(x) static_cast<void>(x)
BOOL AfxIsValidAddress(const void* address, size_t bytes, BOOL readWrite = TRUE);
BOOL AfxIsValidString(const char* text, int length = -1);

class CObject;
// POSITION is a pointer to a type that is never defined. It can only be held and passed back as an
// iteration cursor.
struct __POSITION;
typedef __POSITION* POSITION;

// One static record per registered class, filled in by the IMPLEMENT macros.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF unless a schema was given through IMPLEMENT_SERIAL.
    UINT m_wSchema;
    // Null for classes that cannot be created from their runtime class.
    CObject* (*m_pfnCreateObject)();
    // Returns the base class's record, or null for CObject.
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    virtual void AssertValid() const {}
    static CRuntimeClass classCObject;
    // Returning null ends every base chain at CObject.
    static CRuntimeClass* PASCAL _GetBaseClass() { return nullptr; }

protected:
    // Protected, so a CObject exists only as part of a subclass.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Pastes the class name, so RUNTIME_CLASS(CMenu) becomes &CMenu::classCMenu.
#define RUNTIME_CLASS(className) (&className::class##className)

// The macro opens with public: and leaves it in effect. Members declared after it without an
// access label are therefore public.
#define DECLARE_DYNAMIC(className)                                                                                     \
public:                                                                                                                \
    static CRuntimeClass class##className;                                                                            \
    static CRuntimeClass* PASCAL _GetBaseClass();                                                                      \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(className)                                                                                   \
    DECLARE_DYNAMIC(className)                                                                                         \
    static CObject* PASCAL CreateObject();

// Identical to DECLARE_DYNCREATE; no serialization support is added.
#define DECLARE_SERIAL(className) DECLARE_DYNCREATE(className)

// Defines three things: the base accessor, the static record (name, size, schema, creator, base
// accessor) and the GetRuntimeClass override. baseClassName must itself carry a class record.
#define QOR_IMPLEMENT_RUNTIMECLASS(className, baseClassName, schema, create)                                           \
    CRuntimeClass* PASCAL className::_GetBaseClass() { return RUNTIME_CLASS(baseClassName); }                          \
    CRuntimeClass className::class##className = {#className, static_cast<int>(sizeof(className)), schema, create,      \
                                                 &className::_GetBaseClass};                                           \
    CRuntimeClass* className::GetRuntimeClass() const { return RUNTIME_CLASS(className); }

// Registers the class without a creator.
#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                                    \
    QOR_IMPLEMENT_RUNTIMECLASS(className, baseClassName, 0xFFFF, nullptr)

// The creator uses new with the default constructor.
#define IMPLEMENT_DYNCREATE(className, baseClassName)                                                                  \
    CObject* PASCAL className::CreateObject() { return new className; }                                                \
    QOR_IMPLEMENT_RUNTIMECLASS(className, baseClassName, 0xFFFF, &className::CreateObject)

// Like IMPLEMENT_DYNCREATE, but schema is stored in m_wSchema.
#define IMPLEMENT_SERIAL(className, baseClassName, schema)                                                             \
    CObject* PASCAL className::CreateObject() { return new className; }                                                \
    QOR_IMPLEMENT_RUNTIMECLASS(className, baseClassName, schema, &className::CreateObject)

// Calls of the framework that show a box or break.
void AfxThrowMemoryException();
// Their definitions throw std::logic_error, and for the resource case std::runtime_error, while
// the memory case throws std::bad_alloc.
void AfxThrowNotSupportedException();
void AfxThrowResourceException();

#endif
