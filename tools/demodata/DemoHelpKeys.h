// The rows of the demonstration's help screen: the keys it takes and what
// each does. Kept apart from the painting so the tests can read them.
#ifndef QOR_DEMO_HELP_KEYS_H
#define QOR_DEMO_HELP_KEYS_H

#include <string>
#include <vector>

struct SDemoHelpRow {
    std::vector<std::string> m_vKeys; // as printed, e.g. "Ctrl+S", "Right Alt"
    std::string m_sAction;
};

const std::vector<SDemoHelpRow>& DemoHelpRows();
// The keys of a row as printed: the names two blanks apart.
std::string DemoHelpKeyLabel(const SDemoHelpRow& row);

#endif
