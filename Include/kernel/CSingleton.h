#pragma once
// The host framework's singleton base: one static instance pointer per class, set by the
// constructor and cleared by the destructor.

// The module's assertion reporter; every module built on this framework provides it.
void ReportAssert(const char* pszExpression, const char* pszFile, int nLine);

template <class T>
class CSingleton
{
public:
    // The instance is kept as the base: converting to T is valid only once T's construction has
    // finished, so the conversion happens when the instance is asked for.
    CSingleton() { m_pSingleton = this; }
    ~CSingleton()
    {
        if (m_pSingleton == nullptr)
            ReportAssert("m_pSingleton", "Include/kernel", 1102);
        m_pSingleton = nullptr;
    }
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

    static T* GetSingleton() { return m_pSingleton != nullptr ? static_cast<T*>(m_pSingleton) : nullptr; }

protected:
    static inline CSingleton* m_pSingleton = nullptr;
};
