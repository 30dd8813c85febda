#pragma once
// Ways the simulated board can be told to misbehave, one per opcode.

enum class SimFault
{
    None,
    NoReply,        // the request is ignored
    WrongEcho,      // the reply echoes the opcode instead of opcode + 1
    ShortReply,     // only the first 3 bytes of the reply are sent
    SplitReply,     // the first 3 bytes on time, the rest after the program's 200 ms look
    LateReply,      // the whole reply after the program's 200 ms look
    GarbledReply,   // every byte after the echo inverted (the image stream too)
    CompletionFail, // the completion byte is 0x99
    NoCompletion,   // no completion byte
    StreamStops,    // an image stream stops half-way (in either direction)
    LinkGone,       // the link goes away when the request arrives (half-way through a load)
};

const char* SimFaultName(SimFault fault);
