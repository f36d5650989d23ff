#pragma once

#include <functional>

class ModalForm;

// A window that another window opens: one that exists already, or one made
// at its first opening by its owner (the owner keeps it, so each call hands
// back the same window). An empty reference stands for a missing window.
class FormRef
{
public:
    FormRef() = default;
    // A window that exists; nullptr is none.
    FormRef(ModalForm *form) // NOLINT(google-explicit-constructor): a window is its own reference
    {
        if (form)
            m_get = [form] { return form; };
    }
    // A window its owner makes when it is first asked for.
    explicit FormRef(std::function<ModalForm *()> get) : m_get(std::move(get)) {}

    explicit operator bool() const { return bool(m_get); }
    // The window, made now if it is its first use; nullptr when there is none.
    ModalForm *get() const { return m_get ? m_get() : nullptr; }

private:
    std::function<ModalForm *()> m_get;
};
