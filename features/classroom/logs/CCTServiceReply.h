#pragma once

class vqHttpResponse;

// How the class-log and lesson-statistics services answered: accepted (status 200, JSON, "result" or
// else "code" 0), refused (such an answer with another value), or no usable answer (no connection, a
// time-out, another status, a body that does not parse, neither member), which may be tried again.
enum class CCTReplyOutcome { Accepted, Refused, NoAnswer };

CCTReplyOutcome ReadServiceReply(int status, vqHttpResponse* response);
