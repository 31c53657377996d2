#pragma once

// OSTREL_API marks the library's exported classes and functions.
#if defined(OSTREL_BUILD)
#define OSTREL_API __declspec(dllexport)
#else
#define OSTREL_API __declspec(dllimport)
#endif
