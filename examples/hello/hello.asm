; hello: prints a greeting and then its arguments, one a line.  A program for Linux on
; x86-64 in NASM syntax; print.asm holds the routine that writes a string.
;
;   nasm -f elf64 -o hello.obj hello.asm
;   nasm -f elf64 -o print.obj print.asm
;   ld -o hello hello.obj print.obj

        global  _start
        extern  print_line

        section .rodata
greeting:       db      "Hello from vorn!", 0
args_header:    db      "Arguments:", 0

        section .text
_start:
        lea     rdi, [rel greeting]
        call    print_line

        mov     rbx, [rsp]              ; argc
        cmp     rbx, 1
        jbe     .done
        lea     rdi, [rel args_header]
        call    print_line
        lea     r12, [rsp + 16]         ; argv[1]
        dec     rbx
.next:
        mov     rdi, [r12]
        call    print_line
        add     r12, 8
        dec     rbx
        jnz     .next
.done:
        mov     eax, 60                 ; exit(0)
        xor     edi, edi
        syscall
