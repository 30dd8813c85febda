#pragma once
// A fixed path for the simulator's terminal: a symbolic link that follows the terminal from
// one plug-in to the next, so that QUILLON_LINK=tty:PATH need not change when the kernel
// gives the new terminal another number. Only a symbolic link is ever replaced or removed.
#include <string>

class SimLinkName
{
public:
    explicit SimLinkName(std::string path) : m_path(std::move(path)) {}
    ~SimLinkName() { Remove(); }
    SimLinkName(const SimLinkName&) = delete;
    SimLinkName& operator=(const SimLinkName&) = delete;

    const std::string& Path() const { return m_path; }
    // True when nothing is at the path, or a symbolic link.
    bool Usable() const;
    // Points the path at target in one step (a reader sees the old target or the new one).
    // False when the path is taken by something else or the link cannot be made.
    bool Point(const std::string& target);
    // Removes the link, as the device node of a bridge goes when it is pulled out.
    void Remove();

private:
    std::string m_path;
};
