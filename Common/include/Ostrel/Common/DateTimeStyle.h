#pragma once

namespace Ostrel::Common {

// The fields of a moment that a date format writes and reads, as an unsigned 32-bit bit set. The low
// four bits are the date nibble, the next four the time nibble; higher bits are ignored.
//
// Date nibbles that write a text: 0 (none), 1, 2, 4, 5, 6, 8, 12, 13, 14; the others join both year
// forms, or a day and a year without a month, and write no date. Time nibbles that write a text: a run
// of adjacent fields, 0x10, 0x20, 0x30, 0x40, 0x60, 0x70, 0x80, 0xC0, 0xE0, 0xF0 (CLongDateFormat has
// no millisecond field and ignores 0x80).
enum DateTimeStyle
{
    DateTimeStyleYear4 = 0x01,         // four digits
    DateTimeStyleYear2 = 0x02,         // two digits, the year modulo 100
    DateTimeStyleMonth = 0x04,         // 01 to 12
    DateTimeStyleDay = 0x08,           // day of the month, two digits
    DateTimeStyleHour = 0x10,          // 00 to 23
    DateTimeStyleMinute = 0x20,
    DateTimeStyleSecond = 0x40,
    DateTimeStyleMillisecond = 0x80,   // three digits
};

}  // namespace Ostrel::Common
