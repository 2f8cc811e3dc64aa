/*
 * Formats the build moment and lays out the About dialog that shows it. BuildStampText rearranges
 * the compiler's date and adds the weekday; BuildAboutBox takes the finished line as plain text,
 * so it shows whatever stamp it is given.
 */
#include "ide/shell/about_box.h"

#include <array>
#include <charconv>
#include <chrono>

#include "common/text.h"
#include "tui/button.h"
#include "tui/static_text.h"

namespace ide {

namespace {

// Spelled as in __DATE__, since the same entries serve for matching and for output; the index is
// the month number less one.
constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first because weekday::c_encoding() counts from 0 for Sunday.
constexpr std::array<std::string_view, 7> Weekdays = {"Sun", "Mon", "Tue", "Wed",
                                                      "Thu", "Fri", "Sat"};

// Skips leading blanks, then demands that the whole rest be a number: " 2" gives 2, while "" and
// "2x" give -1.
int Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Each view is centred across the dialog: only its width and row count.
template <typename V>
std::unique_ptr<V> Centred(std::unique_ptr<V> view) {
    view->options |= tui::option::CenterX;
    return view;
}

}  // namespace

std::string BuildStampText(std::string_view date, std::string_view time) {
    // __DATE__ is "Mmm dd yyyy" with a blank before a one-digit day.
    std::size_t month = Months.size();
    // The length test protects the fixed positions below. An unknown month leaves the index at 12,
    // which marks failure.
    if (date.size() == 11)
        for (std::size_t m = 0; m < Months.size(); ++m)
            if (date.substr(0, 3) == Months[m]) month = m;
    const int day = date.size() == 11 ? Number(date.substr(4, 2)) : -1;
    const int year = date.size() == 11 ? Number(date.substr(7, 4)) : -1;
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{unsigned(month + 1)},
                                          std::chrono::day{unsigned(day)}};
    // Must come before the weekday conversion and the table lookups: ok() also rejects days such
    // as 31 February, and index 12 lies past the end of Months.
    if (month == Months.size() || day < 1 || year < 0 || !ymd.ok())
        return "Compiletime: " + std::string(date) + "," + std::string(time);
    // Going through sys_days, a day count, yields the weekday: 2 May 1998 gives 6, "Sat".
    const std::chrono::weekday weekday{std::chrono::sys_days{ymd}};
    return "Compiletime: " + std::string(Weekdays[weekday.c_encoding()]) + "," +
           common::PadLeft(std::to_string(day), 2, '0') + "-" + std::string(Months[month]) + "-" +
           std::to_string(year) + "," + std::string(time);
}

std::unique_ptr<tui::Dialog> BuildAboutBox(std::string_view buildStamp) {
    auto box = std::make_unique<tui::Dialog>(tui::Rect(0, 0, 47, 11), "About");
    box->dialogColors = tui::DialogColors::Cyan;
    box->options |= tui::option::Centered;
    box->Insert(Centred(
        std::make_unique<tui::StaticText>(tui::Rect(6, 2, 34, 3), std::string(AboutVersionText))));
    // The mark centres the text within its view, in addition to the view being centred in the
    // dialog.
    box->Insert(Centred(std::make_unique<tui::StaticText>(
        tui::Rect(10, 3, 37, 4), tui::CentreMark + std::string(CopyrightLine1))));
    box->Insert(Centred(
        std::make_unique<tui::StaticText>(tui::Rect(13, 4, 33, 5), std::string(CopyrightLine2))));
    box->Insert(Centred(std::make_unique<tui::Button>(tui::Rect(17, 8, 29, 10), "O~k~", tui::cmOK,
                                                      tui::buttonflag::Default)));
    box->Insert(Centred(
        std::make_unique<tui::StaticText>(tui::Rect(8, 6, 45, 7), std::string(buildStamp))));
    box->FocusFirst();
    return box;
}

}  // namespace ide
