#pragma once
// The mail object: at load it reads whether the system's simple-mail service is configured and, when
// it is, loads that library and resolves its entry points. Nothing in the module sends mail; the
// entry points are kept and never called.
#include <string>

class CMapiMailer
{
public:
    CMapiMailer();
    ~CMapiMailer() = default;
    CMapiMailer(const CMapiMailer&) = delete;
    CMapiMailer& operator=(const CMapiMailer&) = delete;

    bool IsLoaded() const { return m_bLoaded; }
    // How many of the eleven entry points were resolved.
    int ResolvedCount() const;

    static constexpr int kEntryPointCount = 11;

private:
    bool m_bLoaded = false;
    void* m_pEntryPoints[kEntryPointCount] = {};
    std::string m_strClient;
    std::string m_strProfile;
    std::string m_strPassword;
    std::string m_strSubject;
    std::string m_strBody;
    std::string m_strRecipient;
    std::string m_strAttachment;
};

extern CMapiMailer g_MapiMail;
