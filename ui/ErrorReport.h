#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The application title: the executable's file name up to its first ".",
// every character after the first in lower case.
QString ApplicationTitle();

// The box's text: the message, with a full stop when its last character sorts
// after ".".
QString ErrorBoxText(const QString &message);

// The modal error box: error icon, OK button.
void ShowErrorBox(const QString &message);

// Sends the boxes' texts to sink instead, for a run with nobody to press OK;
// an empty sink brings the box back.
void ShowErrorsIn(std::function<void(const QString &text)> sink);

// An exception's message as the box shows it: every floor words its messages
// in UTF-8, paths included.
QString ErrorText(const std::exception &error);

// Shows the box once the failing handler has unwound, from the event loop.
void ReportErrorLater(const std::exception &error);

// Wraps a handler so that an exception ends it and is reported, instead of
// unwinding through the toolkit's event delivery.
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...arguments) {
        try {
            handler(std::forward<decltype(arguments)>(arguments)...);
        } catch (const std::exception &error) {
            ReportErrorLater(error);
        }
    };
}
