#include "Registry/RowSteps.h"

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The slots before m_next were taken; once every one was, the list starts again from its front.
std::optional<CRowSteps::Step> CRowSteps::Take()
{
    if (m_next == m_steps.size()) {
        m_steps.clear();
        m_next = 0;
        return std::nullopt;
    }
    std::optional<Step> taken(std::move(m_steps[m_next++]));
    if (m_next == m_steps.size()) {
        m_steps.clear();
        m_next = 0;
    }
    return taken;
}

void CRowSteps::Drop(const void* object)
{
    const auto first = m_steps.begin() + static_cast<std::ptrdiff_t>(m_next);
    m_steps.erase(std::remove_if(first, m_steps.end(), [object](const Step& step) { return step.packet.object == object; }),
                  m_steps.end());
}

}  // namespace Ostrel::GUI
