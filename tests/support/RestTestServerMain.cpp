// The loopback database as a program of its own, for the browser tests: prints its address on
// the first line, guards the nodes named by --guard, and runs until its standard input closes.
#include <iostream>
#include <string>

#include "support/RestTestServer.h"

int main(int argc, char** argv) {
    ougon::test::RestTestServer server;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--guard") server.setGuarded(argv[i + 1]);
    std::cout << server.url() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {}
    return 0;
}
