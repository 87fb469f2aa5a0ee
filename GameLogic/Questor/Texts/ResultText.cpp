/*
 * Reads the kept result's length in bytes, zero before the first Build.
 */
#include "Texts/ResultText.h"

std::size_t CResultText::Length() const
{
    return m_strResult.size();
}
