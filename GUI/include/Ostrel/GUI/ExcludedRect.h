#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// Keeps a rectangle out of a device context's clip region for the life of the guard: the constructor
// excludes it, the destructor adds the whole rectangle back by union. What the rectangle covered
// outside the former clip region therefore becomes paintable afterwards.
class OSTREL_API CExcludedRect
{
public:
    CExcludedRect(CDC* dc, const CRect& rect);
    ~CExcludedRect();

private:
    CExcludedRect(const CExcludedRect&) = delete;
    CExcludedRect& operator=(const CExcludedRect&) = delete;

    CDC* m_dc;  // not owned
    CRect m_rect;
};

}  // namespace Ostrel::GUI
