#pragma once
// Scripted dialogs that run a step of the test (another workstation's save,
// say) while the first question waits for its answer, then answer it as
// scripted.

#include "platform/Dialogos.h"

#include <functional>
#include <utility>

namespace pruebas {

struct DialogosAlPreguntar : platform::DialogosGuion {
    std::function<void()> alPreguntar;
    bool confirmar(const QString& l1, const QString& l2, bool defectoSi) override {
        if (auto f = std::exchange(alPreguntar, nullptr))
            f();
        return DialogosGuion::confirmar(l1, l2, defectoSi);
    }
};

} // namespace pruebas
