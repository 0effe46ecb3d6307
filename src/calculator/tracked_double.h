// A double that counts its writes.
#pragma once

namespace tolvara {

// The unit weight is written by every family; the checkered plate's width must
// know whether any other step has written it since its own last write, even with
// the same value, and only the value itself can tell.
class TrackedDouble {
public:
    TrackedDouble& operator=(double value) {
        value_ = value;
        ++writes_;
        return *this;
    }
    operator double() const { return value_; }
    unsigned long Writes() const { return writes_; }

private:
    double value_ = 0;
    unsigned long writes_ = 0;
};

}  // namespace tolvara
