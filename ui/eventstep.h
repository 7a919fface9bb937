// The one boundary between the window's event steps and Qt.
//
// Qt is built without exception support: an exception that leaves a slot or an event
// handler unwinds through Qt frames that skip their clean-up, and the program ends. A step
// that throws is instead reported in a message box, and the program carries on with the next
// event, the window as the step left it.
#pragma once

#include <exception>
#include <utility>

class QString;
class QWidget;

namespace tessane {

class ConversionError;

// Why a reading was refused, as the user reads it, in the language of the catalogues in force.
QString refusalMessage(const ConversionError &error);

// Shows the failure in a modal message box over `window`, titled like the program, in the
// user's language: a refused reading says why it was refused and quotes the text.
void reportFailedStep(QWidget *window, std::exception_ptr failure);

// Wraps an event step so that nothing it throws reaches Qt.
template <typename Step> auto eventStep(QWidget *window, Step step) {
    return [window, step = std::move(step)]() mutable {
        try {
            step();
        } catch (...) {
            reportFailedStep(window, std::current_exception());
        }
    };
}

} // namespace tessane
