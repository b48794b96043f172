// A window layer for tests that records what the store asks of it.
#ifndef QOR_TEST_RECORDING_WINDOWS_H
#define QOR_TEST_RECORDING_WINDOWS_H

#include "ErrorLogWindows.h"
#include "ErrorManager.h"

#include <string>
#include <vector>

// Appends one string per call to m_vCalls, in call order, so a test can compare the whole sequence
// the store produced.
class CRecordingWindows : public CErrorLogWindows {
public:
    // Keeps the manager so that RefreshList can count its entries. Returns m_bCreateSucceeds so
    // that a test can make creation fail.
    bool CreateLog(CErrorManager& manager, HWND parent) override
    {
        m_vCalls.push_back("create");
        m_pManager = &manager;
        m_hParent = parent;
        return m_bCreateSucceeds;
    }
    void RefreshList() override
    {
        // Records "refresh N", where N is the manager's entry count at that moment, or 0 before
        // CreateLog has run.
        m_vCalls.push_back("refresh " + std::to_string(m_pManager ? m_pManager->GetEntries().size() : 0));
    }
    void ShowLog() override { m_vCalls.push_back("show log"); }
    void ShowLongDescription(const SErrorEntry& entry, const std::string& caption,
                             const std::string& description, bool modeless, HWND) override
    {
        // Recorded as "modal Caption|message|description", or with "modeless " in front for the
        // modeless form.
        m_vCalls.push_back(std::string(modeless ? "modeless " : "modal ") + caption + "|" +
                           entry.m_strMessage + "|" + description);
    }
    void RefreshStatusBar(HWND) override { m_vCalls.push_back("status bar"); }

    std::vector<std::string> m_vCalls;
    CErrorManager* m_pManager = nullptr;
    HWND m_hParent = nullptr;
    bool m_bCreateSucceeds = true;
};

#endif
