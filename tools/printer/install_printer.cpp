// install_printer NAME PORT
// Adds a printer named NAME that prints through Wine's PostScript driver into the file PORT and makes it
// the default printer. The driver's generic PPD is kept by winspool.drv as a resource of type "PPDFILE".
#include <windows.h>
#include <winspool.h>
#include <cstdio>
#include <string>

// Copies the PPDFILE resource with id 1 out of winspool.drv into path, replacing any file there;
// false if the module or resource is missing or empty, the file cannot be created, or fewer bytes
// were written.
static bool WritePpd(std::wstring const& path)
{
    // Loaded as a data file, so only its resources are mapped and none of its code runs.
    HMODULE spool = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!spool) return false;
    HRSRC res = FindResourceW(spool, MAKEINTRESOURCEW(1), L"PPDFILE");
    HGLOBAL data = res ? LoadResource(spool, res) : nullptr;
    void const* bytes = data ? LockResource(data) : nullptr;
    DWORD size = res ? SizeofResource(spool, res) : 0;
    bool ok = false;
    if (bytes && size) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ok = WriteFile(file, bytes, size, &written, nullptr) && written == size;
            CloseHandle(file);
        }
    }
    // Freed only after the write, because bytes points into the module's mapped image.
    FreeLibrary(spool);
    return ok;
}

int wmain(int argc, wchar_t** argv)
{
    // Exit code 2 means bad usage; 1 means a step failed.
    if (argc != 3) {
        fwprintf(stderr, L"usage: install_printer NAME PORT\n");
        return 2;
    }
    wchar_t sysdir[MAX_PATH];
    GetSystemDirectoryW(sysdir, MAX_PATH);
    std::wstring ppd = std::wstring(sysdir) + L"\\generic.ppd";
    if (!WritePpd(ppd)) {
        fwprintf(stderr, L"install_printer: no PPD resource\n");
        return 1;
    }

    wchar_t driverName[] = L"Wine PostScript Driver";
    wchar_t environment[] = L"Windows x64";
    wchar_t driverFile[] = L"wineps.drv";
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = driverName;
    driver.pEnvironment = environment;
    driver.pDriverPath = driverFile;
    // The Win32 structures take non-const pointers, hence &ppd[0] and the writable local arrays
    // instead of literals.
    driver.pDataFile = &ppd[0];
    driver.pConfigFile = driverFile;
    // A driver that is already installed is accepted quietly; any other failure is only reported,
    // and the run goes on.
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver), APD_COPY_NEW_FILES)
        && GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
        fwprintf(stderr, L"install_printer: AddPrinterDriverEx failed (%lu)\n", GetLastError());
    }
    // The driver reads its PPD from the version folder of the driver directory, where Wine copies
    // wineps.drv but not the data file.
    wchar_t driverDir[MAX_PATH];
    DWORD needed = 0;
    // The buffer size is passed in bytes; the "3" folder matches cVersion above.
    if (!GetPrinterDriverDirectoryW(nullptr, environment, 1, reinterpret_cast<LPBYTE>(driverDir), sizeof driverDir,
                                    &needed)
        || !WritePpd(std::wstring(driverDir) + L"\\3\\generic.ppd")) {
        fwprintf(stderr, L"install_printer: the PPD could not be placed beside the driver\n");
        return 1;
    }

    wchar_t processor[] = L"WinPrint";
    wchar_t datatype[] = L"RAW";
    PRINTER_INFO_2W info = {};
    info.pPrinterName = argv[1];
    info.pPortName = argv[2];
    info.pDriverName = driverName;
    info.pPrintProcessor = processor;
    info.pDatatype = datatype;
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    // An existing printer of that name is accepted, so a second run still makes it the default.
    if (!printer && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        fwprintf(stderr, L"install_printer: AddPrinter failed (%lu)\n", GetLastError());
        return 1;
    }
    if (printer) ClosePrinter(printer);
    if (!SetDefaultPrinterW(argv[1])) {
        fwprintf(stderr, L"install_printer: SetDefaultPrinter failed (%lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
