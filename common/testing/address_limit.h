#ifndef COMMON_TESTING_ADDRESS_LIMIT_H_
#define COMMON_TESTING_ADDRESS_LIMIT_H_

// Limits the address space of this process to the pages it maps now and
// `more_pages` pages more, so that the next allocations of that size fail.
// Meant for a child process (see ChildRun): the limit binds it alone. The
// sanitizers' shadow memory needs the address space, so tests that use it
// are left out of sanitizer builds.
void limit_address_space(long more_pages);

#endif  // COMMON_TESTING_ADDRESS_LIMIT_H_
