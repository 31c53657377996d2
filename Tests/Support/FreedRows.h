#pragma once

// While a test keeps one, the rows the grids delete are freed at once, as in an application, instead of
// being kept filled with a pattern (RowWatch.cpp), and the rows kept so far are freed too. A step that
// goes on with a deleted row then finds what the row's destruction left there (a row of no grid and
// without parent) rather than the pattern: a step that tells rows apart by such a field (one to delete,
// one to keep) takes the deleted row for one it still owns and deletes it again.
namespace OstrelTest {

class CRowsFreedAtOnce
{
public:
    CRowsFreedAtOnce();
    // The deleted rows are kept again from here on.
    ~CRowsFreedAtOnce();

    CRowsFreedAtOnce(const CRowsFreedAtOnce&) = delete;
    CRowsFreedAtOnce& operator=(const CRowsFreedAtOnce&) = delete;
};

}  // namespace OstrelTest
