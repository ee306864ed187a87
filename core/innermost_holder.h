#pragma once
// An object that holds something for one owner (the structure whose analysis
// or results it serves) on the thread that made it, while it lives. Holders
// of one kind nest: the one made last acts, and when it ends the one it hid
// acts again. Each kind has its own innermost holder on every thread, so that
// analyses of other structures on other threads never see it.

template <class Derived, class Owner>
class InnermostHolder {
public:
    InnermostHolder(const InnermostHolder&) = delete;
    InnermostHolder& operator=(const InnermostHolder&) = delete;

    // The holder that acts for this owner on this thread; null when there is
    // none, or when the innermost one serves another owner.
    static Derived* of(const Owner& owner) {
        const InnermostHolder* holder = innermost;
        return holder != nullptr && &holder->owner == &owner ? innermost : nullptr;
    }

protected:
    explicit InnermostHolder(Owner& owner) : owner(owner), outer(innermost) {
        innermost = static_cast<Derived*>(this);
    }
    ~InnermostHolder() { innermost = outer; }

    Owner& owner;
    // The innermost holder of the calling thread; set directly only where a
    // holder is lent to work shared out to another thread.
    static inline thread_local Derived* innermost = nullptr;

private:
    Derived* outer;
};
