#pragma once
// One visitor of an item's kind made of a lambda per kind.
template <class... Kinds> struct Overloaded : Kinds...
{
    using Kinds::operator()...;
};
template <class... Kinds> Overloaded(Kinds...) -> Overloaded<Kinds...>;
