/*
 * Runs the services command line on the arguments after the program name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "server/ServicesCli.h"

int main(int argc, char** argv) {
  return server::ServicesCli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
