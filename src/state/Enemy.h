#pragma once
// A leftover target of the floating texts: starting one prepares the floating-text template; it
// takes no damage and only logs its own end.
#include "engine/Component.h"

class Enemy final : public engine::Component {
public:
    void TakeDamage(int /*amount*/) {}
    void Die();

protected:
    void Start() override;
};
