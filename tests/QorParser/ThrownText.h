// Test helper shared by the scanner and parser tests: the text of the
// exception a call throws.
#ifndef QOR_TEST_THROWN_TEXT_H
#define QOR_TEST_THROWN_TEXT_H

#include <gtest/gtest.h>

#include <exception>
#include <string>

// The text of whatever `call` throws as E (and fails when nothing or something else is thrown).
template <class E, class F>
std::string ThrownText(F call)
{
    try {
        call();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "wrong exception type: " << e.what();
        return std::string();
    }
    ADD_FAILURE() << "nothing thrown";
    return std::string();
}

#endif
